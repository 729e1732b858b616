// Start-up with a logo: the logo shows for about nine seconds and fades; from frame 300 the
// overlay fades to black and, once black, "SplashScene" is loaded exactly once.
#pragma once

#include "platform/ui/Image.h"
#include "progress/StartupSceneChanger.h"

class LogoChanger : public StartupSceneChanger {
public:
    static constexpr int kFadeStartFrame = 300;
    static constexpr float kLogoSeconds = 10.f;

    LogoChanger() : StartupSceneChanger(kFadeStartFrame) {}

    platform::Ref<platform::Image> img;

    void onStart() override;

    platform::Routine FadeImage(bool fadeAway);
    platform::Routine SceneChange() { return loadMainMenu(); }

protected:
    void startSceneChange() override { startRoutine(SceneChange()); }
};
