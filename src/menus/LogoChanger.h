// Start-up with a logo: the logo shows for about nine seconds and fades; after 5 s (300 frames
// at 60 a second) the overlay fades to black and, once black, "SplashScene" is loaded exactly once.
#pragma once

#include "menus/StartupSceneChanger.h"
#include "platform/ui/Image.h"

class LogoChanger : public StartupSceneChanger {
public:
    static constexpr double kFadeStartSeconds = 5.0;
    static constexpr float kLogoSeconds = 10.f;

    LogoChanger() : StartupSceneChanger(kFadeStartSeconds) {}

    platform::Ref<platform::Image> img;

    void onStart() override;

    platform::Routine FadeImage(bool fadeAway);
    platform::Routine SceneChange() { return loadMainMenu(); }

protected:
    void startSceneChange() override { startRoutine(SceneChange()); }
};
