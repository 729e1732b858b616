// The basic level select ("Level", levels 1-20). The shared start-up and handlers live in
// LevelSelectController, so both level lists unlock and star alike; here only the named button
// handlers and the level-10 log lines.
#pragma once

#include "menus/LevelSelectController.h"

class ButtonControllerLevels : public LevelSelectController {
public:
    ButtonControllerLevels() : LevelSelectController(save::kFirstLevel, save::kLastBasicLevel, true) {}

    // Scene fields for the list's arrows; ScrollController takes their presses, so that one
    // component pages every level list.
    EntityRef leftArrow, rightArrow;

    void playLevelOne() { playLevel(1); }
    void playLevelTwo() { playLevel(2); }
    void playLevelThree() { playLevel(3); }
    void playLevelfour() { playLevel(4); }
    void playLevelFive() { playLevel(5); }
    void playLevelSix() { playLevel(6); }
    void playLevelSeven() { playLevel(7); }
    void playLevelEight() { playLevel(8); }
    void playLevelNine() { playLevel(9); }
    void playLevelTen() { playLevel(10); }
    void playLevelEleven() { playLevel(11); }
    void playLevelTwelve() { playLevel(12); }
    void playLevelThirteen() { playLevel(13); }
    void playLevelForteen() { playLevel(14); }
    void playLevelFifteen() { playLevel(15); }
    void playLevelSixteen() { playLevel(16); }
    void playLevelSeventeen() { playLevel(17); }
    void playLevelEighteen() { playLevel(18); }
    void playLevelNineteen() { playLevel(19); }
    void playLevelTwenty() { playLevel(20); }

    // The handler bound to each level's button, in level order (index 0 is level 1).
    using Handler = void (ButtonControllerLevels::*)();
    struct NamedHandler {
        const char* operation;
        Handler handler;
    };
    static const NamedHandler kHandlers[20];
};
