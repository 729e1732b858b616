// What the two level selects share: at start-up the stars of every cleared level are handed to
// its button, the locks are set and due unlock animations play once; the level handlers load
// a level only when it is open and stop the music in any case. Decisions use the copies taken
// at start-up, never a later store read.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "save/PrefKeys.h"
#include "shared/BackgroundAudioManager.h"

class LevelSelectController : public platform::Component {
public:
    static constexpr double kAnimationStepSeconds = 1.0;
    static constexpr int kLevelsPerHalf = 10;  // the list shows one half at a time ("scrollRectLevel")
    static constexpr std::size_t kSlots = save::kLastLevel + 1;  // indexed by level number

    using EntityRef = platform::Ref<platform::Entity>;

    int intMusic = 0;
    // Per level, indexed by the level number (1..30); only this screen's levels are used.
    std::array<int, kSlots> levelNo{};                      // copies of "levelNN"
    std::array<bool, kSlots> unlockLevel{};                 // the level was loaded from here once
    std::array<EntityRef, kSlots> levelLock;                // lock overlay of the button
    std::array<std::array<EntityRef, 2>, kSlots> levelNum;  // number label, or both digits
    std::array<EntityRef, kSlots> animationButton;
    std::array<int, kSlots> anim{};                           // copies of "animNN"
    std::array<std::array<EntityRef, 3>, kSlots> buttonStar;  // first, second, third star image
    int levelButtonStar = 0;                                  // copy of "Star"
    std::array<int, kSlots> levelStar{};                      // copies of "levelNNStar"
    platform::Ref<BackgroundAudioManager> audioBackground;

    int firstLevel() const { return first_; }
    int lastLevel() const { return last_; }
    // Position of a level in this screen's list (1-based); written to "animNN" after animating.
    int positionOf(int level) const { return level - first_ + 1; }

    void onStart() override;

    // Loads the level when it is open (the first level always is), then stops the music.
    void playLevel(int level);
    // Goes back to the environment select.
    void GoBack();
    // The unlock animation of one level's button.
    platform::Routine animateLevel(int level);

protected:
    LevelSelectController(int firstLevel, int lastLevel, bool logLevelTen)
        : first_(firstLevel), last_(lastLevel), logLevelTen_(logLevelTen) {}

private:
    void handOverStars(int level);
    void setLock(int level);
    void showStars(int level, int stars);
    void showNumber(int level, bool shown);

    int first_;
    int last_;
    bool logLevelTen_;
};
