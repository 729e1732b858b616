// The front-end variant's contact log line.
#include "vehicle/CarAIControlSplash.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

// The coordinates logged are the other object's transform position, not the point of contact; the
// whole line is built first so that it reaches the log as one entry.
void CarAIControlSplash::logContact(const platform::Collision& collision) {
    const platform::Entity& other = collision.entity();
    const platform::Vec3 p = other.transform().position();
    std::ostringstream line;
    line << "splash car contact: " << other.tag() << " (" << p.x << ", " << p.y << ", " << p.z << ") " << other.name();
    platform::log::info(line.str());
}
