// Totals are shown as stored, without clamping.
#include "menus/ButtonControllerEnv.h"

#include "platform/core/Clock.h"
#include "platform/core/Scenes.h"
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "shared/SceneFlow.h"

// Reads the totals into the fields that onStart later formats, so a star total changed after
// creation does not show on this screen.
void ButtonControllerEnv::onCreate() {
    scoreBasic = save::readInt(save::kScoreBasic);
    scoreLondon = save::readInt(save::kScoreLondon);
}

// A stored 37 reads "37/60" for the basic levels. A text that is not set is skipped.
void ButtonControllerEnv::onStart() {
    if (textBasic) textBasic->text = std::to_string(scoreBasic) + "/60";
    if (textLondon) textLondon->text = std::to_string(scoreLondon) + "/30";
}

void ButtonControllerEnv::GoBack() { shared::leaveTo(names::kSplashScene); }

void ButtonControllerEnv::EnterBasic() { shared::leaveTo(names::kLevelSelect); }

void ButtonControllerEnv::EnterLondon() { shared::leaveTo(names::kLondonLevelSelect); }
