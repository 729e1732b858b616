// The garage's orbiting camera: circles its target about the world up axis at a speed set by
// the player's last horizontal swipe (half its length in pixels, in degrees per second) and
// keeps looking at it. A finger held down stops the orbit.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class CameraRotation : public platform::Component {
public:
    static constexpr float kSwipeToSpeed = 0.5f;

    float turnSpeed = 0.1f;
    bool isRotating = false;
    platform::Ref<platform::Entity> Player;
    platform::Vec2 temp{0.f, 0.f};

    void onStart() override;
    void onLateFrame() override;

    // Touches of the swipe area; only the first finger down counts until it lifts.
    void touchBegan(int pointerId, platform::Vec2 position);
    void touchEnded(int pointerId, platform::Vec2 position);

private:
    std::optional<int> finger_;
};
