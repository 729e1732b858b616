// A level's computer car: waits for the player's car to touch its trigger, then drives; holds in
// "AiPlayerTrigger" zones and drives on when it leaves them.
#pragma once

#include "vehicle/CarAIBase.h"

class CarAIControl : public CarAIBase {
public:
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

protected:
    bool startsDriving() const override { return false; }
};
