// Only the player's car releases traffic; the car itself decides what a "Player" contact means.
#include "level/TrafficRelease.h"

#include "platform/physics/Collider.h"
#include "save/ObjectNames.h"
#include "vehicle/CarAIControl.h"

namespace level {

void TrafficRelease::onTriggerEnter(platform::Collider& other) {
    if (car && other.entity().compareTag(tags::kPlayer)) car->onTriggerEnter(other);
}

}  // namespace level
