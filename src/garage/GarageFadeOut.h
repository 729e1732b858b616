// Fades the garage to black in about a second once a car is selected, then loads the main
// menu. Listens to the garage's fade-out event only while enabled.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class GarageFadeOut : public platform::Component {
public:
    platform::Ref<platform::Image> imageFade;
    platform::Ref<platform::Entity> objFade;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    void FadeOut();

private:
    platform::Routine fadeOut();
};
