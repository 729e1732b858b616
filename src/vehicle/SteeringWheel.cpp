// Wheel angle from the finger's direction around the pivot; clockwise on screen is positive.
#include "vehicle/SteeringWheel.h"

#include <cmath>

using namespace platform;

namespace {
// Signed angle in degrees from screen up to `v`, clockwise positive, in (-180, 180].
float angleFromUp(Vec2 v) {
    if (glm::length(v) < 1e-6f) return 0.f;
    // With x passed first the angle is measured from up, not from the x axis: (1, 0) gives 90 and
    // (-1, 0) gives -90.
    return glm::degrees(std::atan2(v.x, v.y));
}
// The shorter way from one finger direction to the next, so the finger may cross 12 and 6.
float turnBetween(float from, float to) {
    // From 170 to -170 the difference is -340, which becomes 20: a small clockwise turn across 6
    // o'clock.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f)
        d -= 360.f;
    else if (d <= -180.f)
        d += 360.f;
    return d;
}
}  // namespace

void SteeringWheel::onStart() {
    if (!UI_Element) return;
    rectT = UI_Element->getComponent<RectTransform>();
    EventTrigger* events = UI_Element->getComponent<EventTrigger>();
    if (!events) events = &UI_Element->addComponent<EventTrigger>();
    namespace op = driving_operation;
    events->add(EventTrigger::Type::PointerDown, op::kWheelPress, [this](const PointerEvent& e) { PressEvent(e); });
    events->add(EventTrigger::Type::Drag, op::kWheelDrag, [this](const PointerEvent& e) { DragEvent(e); });
    events->add(EventTrigger::Type::PointerUp, op::kWheelRelease, [this](const PointerEvent& e) { ReleaseEvent(e); });
}

void SteeringWheel::PressEvent(const PointerEvent& event) {
    if (input) input->gripWheel();
    centerPoint = rectT ? rectT->pivotPoint() : Vec2(0.f);
    wheelPrevAngle = angleFromUp(event.position - centerPoint);
}

void SteeringWheel::DragEvent(const PointerEvent& event) {
    const Vec2 p = event.position;
    const float a = angleFromUp(p - centerPoint);
    if (input && glm::length(p - centerPoint) > kDeadZonePixels) input->turnWheel(turnBetween(wheelPrevAngle, a));
    wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(const PointerEvent& event) {
    DragEvent(event);
    if (input) input->releaseWheel();
}

// After every onFrame, so the picture shows this frame's spring back.
void SteeringWheel::onLateFrame() {
    if (UI_Element) UI_Element->transform().setLocalEulerAngles({0.f, 0.f, -GetAngle()});
}
