// The part of the reference screen left to the game's canvases once strips kept by other
// canvases (a banner at the bottom) are taken away. Recomputed after every frame and scene
// load, so layout, drawing and hit tests agree within a frame.
#pragma once

#include "platform/core/Engine.h"

namespace platform {

class SafeArea : public EngineSystem {
public:
    void afterFrame() override { update(); }
    void sceneLoaded() override { update(); }
    void update();

    float bottom() const { return bottom_; }
    float top() const { return top_; }
    // The running engine's insets; zero when no SafeArea system is installed.
    static float bottomInset();
    static float topInset();

private:
    float bottom_ = 0.f;
    float top_ = 0.f;
};

}  // namespace platform
