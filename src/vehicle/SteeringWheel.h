// The on-screen steering wheel: turns its picture under a dragging finger, springs back to
// centre when released and publishes the steering value for the pedals' component. The
// value is class-wide (one wheel on screen at a time) and survives scene loads.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"

class SteeringWheel : public platform::Component {
public:
    static constexpr float kDeadZonePixels = 20.f;

    platform::Ref<platform::Entity> UI_Element;
    platform::Ref<platform::RectTransform> rectT;
    platform::Vec2 centerPoint{0.f};
    float maximumSteeringAngle = 200.f;
    float wheelReleasedSpeed = 200.f;
    static inline float steeringValue = 0.f;
    float wheelAngle = 0.f;
    float wheelPrevAngle = 0.f;
    bool wheelBeingHeld = false;

    void onStart() override;
    void onFrame() override;

    void PressEvent(const platform::PointerEvent& event);
    void DragEvent(const platform::PointerEvent& event);
    void ReleaseEvent(const platform::PointerEvent& event);

    float GetAngle() const { return wheelAngle; }
    float GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }
};
