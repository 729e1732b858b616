// The on-screen steering wheel: a finger's direction around its pivot turns the driving input's
// wheel, and the picture shows the wheel's angle, whoever turned it (a finger, a key, the
// autopilot). Letting go hands the spring back to the driving input.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "vehicle/DrivingInput.h"

class SteeringWheel : public platform::Component {
public:
    static constexpr float kDeadZonePixels = 20.f;

    platform::Ref<platform::Entity> UI_Element;
    platform::Ref<platform::RectTransform> rectT;
    platform::Ref<DrivingInput> input;
    platform::Vec2 centerPoint{0.f};
    float wheelPrevAngle = 0.f;

    void onStart() override;
    void onLateFrame() override;

    void PressEvent(const platform::PointerEvent& event);
    void DragEvent(const platform::PointerEvent& event);
    void ReleaseEvent(const platform::PointerEvent& event);

    float GetAngle() const { return input ? input->wheelAngle() : 0.f; }
};
