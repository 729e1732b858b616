// The reference screen the game's canvases lay out on, and the part of it left to them once
// strips kept by other canvases (a banner at the bottom) are taken away. The backend tells it
// the screen's size; the insets are recomputed after every frame and scene load, so layout,
// drawing and hit tests agree within a frame.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace platform {

class SafeArea : public EngineSystem {
public:
    void afterFrame() override { update(); }
    void sceneLoaded() override { update(); }
    void update();

    // The window's drawable size in pixels (any unit of the same shape will do).
    void setScreenSize(Vec2 size) { screen_ = size; }
    Vec2 screenSize() const { return screen_; }

    float bottom() const { return bottom_; }
    float top() const { return top_; }
    // The running engine's reference screen and insets; a 16:9 screen with no insets when no
    // SafeArea system is installed.
    static Vec2 referenceSize();
    static float bottomInset();
    static float topInset();

private:
    Vec2 screen_{1280.f, 720.f};
    float bottom_ = 0.f;
    float top_ = 0.f;
};

}  // namespace platform
