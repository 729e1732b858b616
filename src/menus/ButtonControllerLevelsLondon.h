// The London level select ("Level_London", levels 21-30): the basic level select's behaviour
// over ten levels; "animNN" receives the position in this list (22 gets 2 ... 30 gets 10).
// Its lock and number slots are indexed by level number; position = level - 20.
#pragma once

#include "menus/LevelSelectController.h"

class ButtonControllerLevelsLondon : public LevelSelectController {
public:
    ButtonControllerLevelsLondon() : LevelSelectController(save::kFirstLondonLevel, save::kLastLevel, false) {}

    void playLevelTwentyOne() { playLevel(21); }
    void playLevelTwentyTwo() { playLevel(22); }
    void playLevelTwentyThree() { playLevel(23); }
    void playLevelTwentyfour() { playLevel(24); }
    void playLevelTwentyFive() { playLevel(25); }
    void playLevelTwentySix() { playLevel(26); }
    void playLevelTwentySeven() { playLevel(27); }
    void playLevelTwentyEight() { playLevel(28); }
    void playLevelTwentyNine() { playLevel(29); }
    void playLevelThirty() { playLevel(30); }

    using Handler = void (ButtonControllerLevelsLondon::*)();
    struct NamedHandler {
        const char* operation;
        Handler handler;
    };
    // In level order (index 0 is level 21).
    static const NamedHandler kHandlers[10];
};
