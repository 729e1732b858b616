// Handler table for binding the London level buttons by operation name.
#include "menus/ButtonControllerLevelsLondon.h"

using L = ButtonControllerLevelsLondon;

// Level n sits at index n - 21, so level 25 is at index 4 and level 30 at index 9. Reading order
// is left to right, then down, and must follow the levels.
const L::NamedHandler L::kHandlers[10] = {
    {"playLevelTwentyOne", &L::playLevelTwentyOne},     {"playLevelTwentyTwo", &L::playLevelTwentyTwo},
    {"playLevelTwentyThree", &L::playLevelTwentyThree}, {"playLevelTwentyfour", &L::playLevelTwentyfour},
    {"playLevelTwentyFive", &L::playLevelTwentyFive},   {"playLevelTwentySix", &L::playLevelTwentySix},
    {"playLevelTwentySeven", &L::playLevelTwentySeven}, {"playLevelTwentyEight", &L::playLevelTwentyEight},
    {"playLevelTwentyNine", &L::playLevelTwentyNine},   {"playLevelThirty", &L::playLevelThirty},
};
