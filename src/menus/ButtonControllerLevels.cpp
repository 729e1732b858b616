// Handler table for binding the level buttons by operation name.
#include "menus/ButtonControllerLevels.h"

using B = ButtonControllerLevels;

// Entries must stay in level order, as index 0 stands for level 1 and index 19 for level 20. The
// operation strings repeat the method names letter for letter, "playLevelfour" and
// "playLevelForteen" included. The size is fixed at 20, so a dropped entry would still compile and
// leave a null name and handler at the end.
const B::NamedHandler B::kHandlers[20] = {
    {"playLevelOne", &B::playLevelOne},
    {"playLevelTwo", &B::playLevelTwo},
    {"playLevelThree", &B::playLevelThree},
    {"playLevelfour", &B::playLevelfour},
    {"playLevelFive", &B::playLevelFive},
    {"playLevelSix", &B::playLevelSix},
    {"playLevelSeven", &B::playLevelSeven},
    {"playLevelEight", &B::playLevelEight},
    {"playLevelNine", &B::playLevelNine},
    {"playLevelTen", &B::playLevelTen},
    {"playLevelEleven", &B::playLevelEleven},
    {"playLevelTwelve", &B::playLevelTwelve},
    {"playLevelThirteen", &B::playLevelThirteen},
    {"playLevelForteen", &B::playLevelForteen},
    {"playLevelFifteen", &B::playLevelFifteen},
    {"playLevelSixteen", &B::playLevelSixteen},
    {"playLevelSeventeen", &B::playLevelSeventeen},
    {"playLevelEighteen", &B::playLevelEighteen},
    {"playLevelNineteen", &B::playLevelNineteen},
    {"playLevelTwenty", &B::playLevelTwenty},
};
