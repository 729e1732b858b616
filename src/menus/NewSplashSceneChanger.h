// Start-up without a logo: the title card holds 2 s (120 frames at 60 a second), then the
// overlay fades to black and, once black, "SplashScene" is loaded exactly once.
#pragma once

#include "menus/StartupSceneChanger.h"

class NewSplashSceneChanger : public StartupSceneChanger {
public:
    static constexpr double kFadeStartSeconds = 2.0;

    NewSplashSceneChanger() : StartupSceneChanger(kFadeStartSeconds) {}

    int intMusic = 0;  // a scene field of every start-up changer; this one plays no sound to mute

    void onStart() override;

    platform::Routine ChangeScene() { return loadMainMenu(); }

protected:
    void startSceneChange() override { startRoutine(ChangeScene()); }
};
