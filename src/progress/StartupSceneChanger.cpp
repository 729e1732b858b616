// The thresholds count frames, not seconds, so the wait before the fade depends on the frame rate.
#include "progress/StartupSceneChanger.h"

#include "platform/core/Scenes.h"
#include "progress/ScreenFade.h"

void StartupSceneChanger::onFrame() {
    ++delay;
    if (delay < fadeStartFrame_ || !fadeToBlack || !imgFade) return;
    if (progress::stepFadeToBlack(*imgFade, fadeSpeed) && !startLoading) {
        startLoading = true;
        startSceneChange();
    }
}

platform::Routine StartupSceneChanger::loadMainMenu() {
    co_await platform::waitSeconds(0);
    platform::Scenes::load("SplashScene");
}
