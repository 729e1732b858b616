// Totals are shown as stored, without clamping.
#include "progress/ButtonControllerEnv.h"

#include "platform/core/Clock.h"
#include "platform/core/Scenes.h"
#include "progress/PrefKeys.h"
#include "progress/Store.h"

void ButtonControllerEnv::onCreate() {
    scoreBasic = progress::readInt(progress::kScoreBasic);
    scoreLondon = progress::readInt(progress::kScoreLondon);
}

void ButtonControllerEnv::onStart() {
    if (textBasic) textBasic->text = std::to_string(scoreBasic) + "/60";
    if (textLondon) textLondon->text = std::to_string(scoreLondon) + "/30";
}

void ButtonControllerEnv::GoBack() {
    platform::Scenes::load("SplashScene");
    platform::Time::setTimeScale(1.f);
}

void ButtonControllerEnv::EnterBasic() {
    platform::Scenes::load("Level");
    platform::Time::setTimeScale(1.f);
}

void ButtonControllerEnv::EnterLondon() {
    platform::Scenes::load("Level_London");
    platform::Time::setTimeScale(1.f);
}
