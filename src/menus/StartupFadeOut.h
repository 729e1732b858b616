// Fades a full-screen overlay from its colour to clear when a scene opens, then hides it so it
// stops taking presses.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class StartupFadeOut : public platform::Component {
public:
    static constexpr float kHiddenAlpha = 0.1f;

    platform::Ref<platform::Entity> imgFade;
    platform::Ref<platform::Image> imageFade;
    float fadeSpeed = 0.f;

    void onStart() override;
    void onFrame() override;
};
