// The level variant's extra zone rules.
#include "vehicle/CarAIControl.h"

#include "platform/physics/Collider.h"
#include "save/ObjectNames.h"

// Layers zone rules over the base trigger handling: the player-zone check runs after the base
// call, so holding there has the last word.
void CarAIControl::onTriggerEnter(platform::Collider& other) {
    CarAIBase::onTriggerEnter(other);
    if (other.entity().compareTag(tags::kPlayerZone)) m_Driving = false;
}

void CarAIControl::onTriggerExit(platform::Collider& other) {
    if (other.entity().compareTag(tags::kPlayerZone)) m_Driving = true;
}
