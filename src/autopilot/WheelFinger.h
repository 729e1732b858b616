// One finger on the on-screen steering wheel, held down for a whole drive. It turns the wheel
// only by the wheel's own press and drag callbacks, as a player's finger does.
#pragma once

#include "platform/ui/EventTrigger.h"

namespace autopilot {

class WheelFinger {
public:
    // Presses the wheel if the finger is not on it yet, then drags it until the car's steering
    // input reads `steering` (-1 full left .. 1 full right).
    void turnTo(platform::EventTrigger& wheel, float steering);
    bool holding() const { return held_; }

private:
    bool held_ = false;
    float angle_ = 0.f;  // the wheel's angle in degrees, as far as the finger knows
};

}  // namespace autopilot
