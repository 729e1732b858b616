// Wheel angle from the finger's direction around the pivot; clockwise on screen is positive.
#include "vehicle/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

using namespace platform;

namespace {
// Signed angle in degrees from screen up to `v`, clockwise positive, in (-180, 180].
float angleFromUp(Vec2 v) {
    if (glm::length(v) < 1e-6f) return 0.f;
    return glm::degrees(std::atan2(v.x, v.y));
}
// The shorter way from one finger direction to the next, so the finger may cross 12 and 6.
float turnBetween(float from, float to) {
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
    events->add(EventTrigger::Type::PointerDown, "PressEvent", [this](const PointerEvent& e) { PressEvent(e); });
    events->add(EventTrigger::Type::Drag, "DragEvent", [this](const PointerEvent& e) { DragEvent(e); });
    events->add(EventTrigger::Type::PointerUp, "ReleaseEvent", [this](const PointerEvent& e) { ReleaseEvent(e); });
}

void SteeringWheel::PressEvent(const PointerEvent& event) {
    wheelBeingHeld = true;
    centerPoint = rectT ? rectT->pivotPoint() : Vec2(0.f);
    wheelPrevAngle = angleFromUp(event.position - centerPoint);
}

void SteeringWheel::DragEvent(const PointerEvent& event) {
    const Vec2 p = event.position;
    const float a = angleFromUp(p - centerPoint);
    if (glm::length(p - centerPoint) > kDeadZonePixels) wheelAngle += turnBetween(wheelPrevAngle, a);
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(const PointerEvent& event) {
    DragEvent(event);
    wheelBeingHeld = false;
    const auto release = save::oneAction();
    save::writeInt(save::kSteeringTutorialLive, 0);
    save::writeInt(save::kArrowTutorialLive, 1);
}

void SteeringWheel::onFrame() {
    if (!wheelBeingHeld && std::fabs(wheelAngle) > 1e-5f) {
        const float s = wheelReleasedSpeed * Time::delta();
        if (std::fabs(s) > std::fabs(wheelAngle))
            wheelAngle = 0.f;
        else if (wheelAngle > 0.f)
            wheelAngle -= s;
        else
            wheelAngle += s;
    }
    if (UI_Element) UI_Element->transform().setLocalEulerAngles({0.f, 0.f, -wheelAngle});
    steeringValue = wheelAngle / (maximumSteeringAngle * 0.5f);
}
