// Contact callbacks to level events. No de-duplication: every entry and every new contact counts.
#include "vehicle/CarCollisionControllerScript.h"

#include <array>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "save/ObjectNames.h"

namespace {
constexpr std::array<std::string_view, 3> kVehicleTags = {tags::kParkedCar, tags::kVehicle, tags::kComputerCar};
}  // namespace

void CarCollisionControllerScript::onTriggerEnter(platform::Collider& other) { triggerEntered(other.entity().tag()); }

// A marker hidden while the car stands in it has not been left: the finish hides the last marker
// and must not take that for the car driving out.
void CarCollisionControllerScript::onTriggerExit(platform::Collider& other) {
    if (other.entity().activeInHierarchy()) triggerLeft(other.entity().tag());
}

// The hit object is the other body's object when it has one (a car's tag sits on its root, its
// colliders may sit below), else the collider's own.
void CarCollisionControllerScript::onCollisionEnter(const platform::Collision& collision) {
    const platform::Entity& hit = collision.rigidbody ? collision.rigidbody->entity() : collision.entity();
    collisionStarted(hit.tag());
}

void CarCollisionControllerScript::triggerEntered(std::string_view otherTag) {
    if (otherTag != tags::kDestination) return;
    if (OnDestinationReached.hasSubscribers())
        OnDestinationReached.raise();
    else
        platform::log::info("OnDestinationReached null");
}

void CarCollisionControllerScript::triggerLeft(std::string_view otherTag) {
    if (otherTag == tags::kDestination && OnDestinationLeft.hasSubscribers()) OnDestinationLeft.raise();
}

void CarCollisionControllerScript::collisionStarted(std::string_view otherTag) {
    for (std::string_view tag : kVehicleTags) {
        if (otherTag != tag) continue;
        if (OnActionShowPrompt.hasSubscribers()) OnActionShowPrompt.raise();
        return;
    }
}
