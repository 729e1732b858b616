// One finger on the on-screen steering wheel, held down for a whole drive. It grips and drags
// the wheel through the input system like any other finger, so it lands on the wheel only
// where nothing covers it, and turns it by the wheel's own press and drag handling.
#pragma once

#include "platform/input/InputSystem.h"

class SteeringWheel;

namespace autopilot {

class WheelFinger {
public:
    // Grips `wheel` if the finger is not on it yet, then drags it round until the car's
    // steering input reads `steering` (-1 full left .. 1 full right). Covered when something
    // lies over the wheel where the finger would grip it.
    platform::InputSystem::Reach turnTo(platform::InputSystem& input, const SteeringWheel& wheel, float steering);
};

}  // namespace autopilot
