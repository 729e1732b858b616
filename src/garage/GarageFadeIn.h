// Fades the garage in from black when it opens; fadeDuration is a rate (2 = half a second).
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class GarageFadeIn : public platform::Component {
public:
    platform::Ref<platform::Image> imgFade;
    platform::Ref<platform::Entity> objFade;
    float fadeDuration = 1.f;

    void onStart() override;

private:
    platform::Routine fadeIn();
};
