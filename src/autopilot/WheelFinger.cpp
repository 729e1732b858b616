// The finger goes by the wheel's own angle: each drag covers what is still missing, so a wheel
// that stopped at its lock, or one the HUD has moved since the grip, still ends where asked.
#include "autopilot/WheelFinger.h"

#include <algorithm>
#include <cmath>

#include "vehicle/SteeringWheel.h"

namespace autopilot {
namespace {

constexpr float kClose = 0.25f;  // degrees that count as there
constexpr int kDrags = 3;        // enough for lock to lock

}  // namespace

platform::InputSystem::Reach WheelFinger::turnTo(platform::InputSystem& input, const SteeringWheel& wheel,
                                                 float steering) {
    using Reach = platform::InputSystem::Reach;
    const float wanted = std::clamp(steering, -1.f, 1.f) * wheel.maximumSteeringAngle * 0.5f;
    if (!input.wheelHeld()) {
        if (const Reach r = input.steerBy(0.f); r != Reach::Done) return r;
    }
    for (int i = 0; i < kDrags && std::abs(wanted - wheel.GetAngle()) > kClose; ++i)
        if (const Reach r = input.steerBy(wanted - wheel.GetAngle()); r != Reach::Done) return r;
    return Reach::Done;
}

}  // namespace autopilot
