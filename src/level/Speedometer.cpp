// Speed readout: the car's rigid-body speed, rounded, in the frame's late step (after physics).
#include "level/Speedometer.h"

#include <cmath>
#include <string>

#include "level/LevelControllerBase.h"
#include "platform/core/Entity.h"
#include "platform/core/Lookup.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"

// Only the controller is cached. The car is read through it each frame, so a change of player is
// followed.
void Speedometer::onStart() { controller_ = platform::findComponent<LevelControllerBase>(); }

// 3.5 m/s is 12.6 km/h and shows as 13.
int Speedometer::shownKmh(float metresPerSecond) { return int(std::lround(std::fabs(metresPerSecond) * 3.6f)); }

void Speedometer::onLateFrame() {
    if (!readout) return;
    const platform::Entity* car = controller_ ? controller_->player.get() : nullptr;
    const platform::RigidBody* body = car ? car->getComponent<platform::RigidBody>() : nullptr;
    // A missing controller, car or body reads as 0. Because shown_ starts at -1, even that first 0
    // is written.
    const int kmh = body ? shownKmh(glm::length(body->velocity())) : 0;
    if (kmh == shown_) return;
    shown_ = kmh;
    readout->text = std::to_string(kmh) + " km/h";
}
