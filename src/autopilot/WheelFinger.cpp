// Each turn first slides the finger into the wheel's dead zone on the right of its centre (which
// moves nothing) and then out to the wanted angle, so the wheel turns by exactly the asked amount
// whatever it did before. The wheel measures the finger against the centre it saw when pressed
// (the HUD may have moved since), so the finger goes by that centre and by the wheel's own angle.
#include "autopilot/WheelFinger.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "vehicle/SteeringWheel.h"

namespace autopilot {
namespace {

using platform::EventTrigger;
using platform::Vec2;

struct Finger {
    static constexpr float kRadius = 70.f;      // well outside the 20-pixel dead zone
    static constexpr float kDeadZone = 10.f;    // inside it
    static constexpr float kMaxTurn = 80.f;     // per drag, so the finger stays on the right half
    static constexpr float kHalfRange = 100.f;  // wheel degrees for full steering without a wheel
    static constexpr float kClose = 0.25f;      // degrees that count as there
    static constexpr int kDrags = 3;            // enough for lock to lock
    static constexpr int kPointer = 21;
};

}  // namespace

void WheelFinger::turnTo(EventTrigger& wheel, float steering) {
    auto* rect = wheel.entity().getComponent<platform::RectTransform>();
    SteeringWheel* sw = wheel.entity().getComponent<SteeringWheel>();
    platform::PointerEvent e;
    e.pointerId = Finger::kPointer;
    if (!held_) {
        e.position = (rect ? rect->pivotPoint() : Vec2(0.f)) + Vec2(Finger::kRadius, 0.f);
        wheel.fire(EventTrigger::Type::PointerDown, e);
        held_ = true;
    }
    const Vec2 centre = sw ? sw->centerPoint : rect ? rect->pivotPoint() : Vec2(0.f);
    const float wanted = std::clamp(steering, -1.f, 1.f) * (sw ? sw->maximumSteeringAngle * 0.5f : Finger::kHalfRange);
    if (sw) angle_ = sw->GetAngle();
    for (int i = 0; i < Finger::kDrags && std::abs(wanted - angle_) > Finger::kClose; ++i) {
        const float turn = std::clamp(wanted - angle_, -Finger::kMaxTurn, Finger::kMaxTurn);
        e.position = centre + Vec2(Finger::kDeadZone, 0.f);
        wheel.fire(EventTrigger::Type::Drag, e);
        const float a = glm::radians(90.f + turn);
        e.position = centre + Vec2(std::sin(a), std::cos(a)) * Finger::kRadius;
        wheel.fire(EventTrigger::Type::Drag, e);
        angle_ = sw ? sw->GetAngle() : angle_ + turn;
    }
}

}  // namespace autopilot
