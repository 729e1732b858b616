// Start-up wait and fade.
#include "menus/StartupSceneChanger.h"

#include "platform/core/Clock.h"
#include "platform/core/Scenes.h"
#include "save/ObjectNames.h"
#include "shared/ScreenFade.h"

void StartupSceneChanger::onFrame() {
    delay += platform::Time::delta();
    // A hair under the mark, so the 60-a-second frame that lands on it starts the fade.
    if (delay < fadeStartSeconds_ - 1e-6 || !fadeToBlack || !imgFade) return;
    if (shared::stepFadeToBlack(*imgFade, fadeSpeed) && !startLoading) {
        startLoading = true;
        startSceneChange();
    }
}

platform::Routine StartupSceneChanger::loadMainMenu() {
    co_await platform::waitSeconds(0);
    platform::Scenes::load(names::kSplashScene);
}
