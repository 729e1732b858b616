// A front-end computer car: drives from the start, ignores "AiPlayerTrigger" zones and logs
// every step of every solid contact.
#pragma once

#include "vehicle/CarAIBase.h"

class CarAIControlSplash : public CarAIBase {
protected:
    bool startsDriving() const override { return true; }
    void logContact(const platform::Collision& collision) override;
};
