// Rules of a level's result shared by the level controllers and the HUD: which level a pass
// unlocks, how the time left rates, the unlock writes and the choice of result panel.
#pragma once

#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Object.h"

namespace level {

// The level that passing `level` unlocks: the next one for 1-19 and 21-29, otherwise 0.
int nextUnlockedLevel(int level);

// Where NEXT on a passed level's card goes: the next level's scene, the city's level select
// after 20 and the parking lot's after 30.
std::string sceneAfter(int level);

// The countdown's text for a number of seconds, in its shortest decimal form: "59", "14.5".
std::string countdownText(float seconds);

// Stars for a finish with `secondsLeft` of `totalSeconds` (T/2 and T/3 truncated): more than
// T/2 gives 3, more than T/3 gives 2, anything else 1. The bands meet, so every finish rates.
int starsFor(int secondsLeft, int totalSeconds);

// Writes "levelNN" = 1 and, unless `alreadyArmed`, "animNN" = 1 then "stopAnimNN" = 1, each
// with its own save.
void recordUnlock(int next, bool alreadyArmed);

// A pass shows `passedPanel` and hides `failedPanel`; a failure shows the failed panel unless
// the passed one is already shown, which then stays as it is.
void showResultPanels(bool passed, const platform::Ref<platform::Entity>& failedPanel,
                      const platform::Ref<platform::Entity>& passedPanel);

}  // namespace level
