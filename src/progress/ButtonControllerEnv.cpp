// Totals are shown as stored, without clamping.
#include "progress/ButtonControllerEnv.h"

#include "platform/core/Clock.h"
#include "platform/core/Scenes.h"
#include "progress/PrefKeys.h"
#include "progress/SceneFlow.h"
#include "progress/Store.h"

// Both totals are read here so that onStart has them ready; a change to the store after this does
// not reach the labels.
void ButtonControllerEnv::onCreate() {
    scoreBasic = progress::readInt(progress::kScoreBasic);
    scoreLondon = progress::readInt(progress::kScoreLondon);
}

void ButtonControllerEnv::onStart() {
    // An unset label is skipped. A stored 42 shows as "42/60".
    if (textBasic) textBasic->text = std::to_string(scoreBasic) + "/60";
    if (textLondon) textLondon->text = std::to_string(scoreLondon) + "/30";
}

void ButtonControllerEnv::GoBack() { progress::leaveTo("SplashScene"); }

void ButtonControllerEnv::EnterBasic() { progress::leaveTo("Level"); }

void ButtonControllerEnv::EnterLondon() { progress::leaveTo("Level_London"); }
