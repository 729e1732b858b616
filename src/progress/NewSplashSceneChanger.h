// Start-up without a logo: from frame 120 the overlay fades to black and, once black,
// "SplashScene" is loaded exactly once.
#pragma once

#include "progress/StartupSceneChanger.h"

class NewSplashSceneChanger : public StartupSceneChanger {
public:
    static constexpr int kFadeStartFrame = 120;

    NewSplashSceneChanger() : StartupSceneChanger(kFadeStartFrame) {}

    int intMusic = 0;  // not used

    void onStart() override;

    platform::Routine ChangeScene() { return loadMainMenu(); }

protected:
    void startSceneChange() override { startRoutine(ChangeScene()); }
};
