// Only the player's car releases traffic; the car itself decides what a "Player" contact means.
#include "level/TrafficRelease.h"

#include "platform/physics/Collider.h"
#include "vehicle/CarAIControl.h"

namespace level {

void TrafficRelease::onTriggerEnter(platform::Collider& other) {
    if (car && other.entity().compareTag("Player")) car->onTriggerEnter(other);
}

}  // namespace level
