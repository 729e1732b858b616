// Start-up reads all copies first, then stars (ascending), then locks (ascending).
#include "progress/LevelSelectController.h"

#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Animation.h"
#include "progress/ResultHandOff.h"
#include "progress/SceneFlow.h"
#include "progress/Store.h"
#include "progress/Widgets.h"

using progress::setActive;

namespace {

// Sets up the buttons of a range of levels from stored preferences and opens the level the player
// picks. Start-up copies the values into members indexed by level number, and the later steps work
// from those copies: handOverStars fills the stars, setLock shows the lock, the number or the
// unlock animation, and playLevel checks the same unlock copy. The first level of the range has no
// lock, so the lock loops begin one after it.
constexpr int kLevelTen = 10;

}  // namespace

void LevelSelectController::onStart() {
    // Must stay alive to the end of the method, so that the star and animation writes below fall
    // inside its scope.
    const auto handOver = progress::oneAction();
    // A missing music object only silences the music calls; the buttons are still set up.
    audioBackground = platform::findServiceWithTag<BackgroundAudioManager>("AUDIO");
    intMusic = progress::readInt(progress::kMusic);
    for (int n = first_ + 1; n <= last_; ++n) anim[n] = progress::readInt(progress::unlockAnimKey(n));
    for (int n = first_ + 1; n <= last_; ++n) levelNo[n] = progress::readInt(progress::levelUnlockKey(n));
    // One shared value, read before the loop that hands results over.
    levelButtonStar = progress::readInt(progress::kStar);
    for (int n = first_; n <= last_; ++n) levelStar[n] = progress::readInt(progress::levelStarKey(n));

    for (int n = first_; n <= last_; ++n) handOverStars(n);
    for (int n = first_ + 1; n <= last_; ++n) setLock(n);
}

void LevelSelectController::handOverStars(int level) {
    // 1 marks a waiting result, and handing it over stores 2. Level 7 with 1 here and 3 in the
    // shared slot shows three stars now; the next opening reads them from the button's own key
    // below.
    if (levelStar[level] == 1) {
        showStars(level, progress::handOverResult(level, levelButtonStar));
        return;
    }
    const int stored = progress::readInt(progress::buttonStarKey(level));
    if (progress::isStarCount(stored)) showStars(level, stored);
}

// With 2 stars, entries 0 and 1 are switched on; 0 changes nothing.
void LevelSelectController::showStars(int level, int stars) {
    // Stars are only ever switched on here; the scene starts with all of them off.
    for (int i = 0; i < stars; ++i) setActive(buttonStar[level][i], true);
}

void LevelSelectController::showNumber(int level, bool shown) {
    for (const EntityRef& digit : levelNum[level]) setActive(digit, shown);
}

void LevelSelectController::setLock(int level) {
    if (levelNo[level] == 1) {
        if (logLevelTen_ && level == kLevelTen)
            platform::log::info("anim number.........." + std::to_string(anim[level]));
        if (anim[level] == 1) {
            startRoutine(animateLevel(level));
            // Written as soon as the animation starts, without waiting for it to end.
            progress::writeInt(progress::unlockAnimKey(level), positionOf(level));
        } else {
            setActive(levelLock[level], false);
            showNumber(level, true);
        }
        return;
    }
    setActive(levelLock[level], true);
    showNumber(level, false);
}

// The lock goes after the first wait and the number appears after the second, so the change takes
// two steps in all.
platform::Routine LevelSelectController::animateLevel(int level) {
    if (logLevelTen_ && level == kLevelTen) platform::log::info("Coroutine called....");
    co_await platform::waitSeconds(kAnimationStepSeconds);
    setActive(levelLock[level], false);
    // A level without this object still gets its number at the end.
    if (EntityRef shine = animationButton[level]) {
        shine->setActive(true);
        if (auto* animation = shine->getComponent<platform::Animation>()) animation->play();
    }
    co_await platform::waitSeconds(kAnimationStepSeconds);
    setActive(animationButton[level], false);
    showNumber(level, true);
}

void LevelSelectController::playLevel(int level) {
    // The range check comes first because the level indexes the arrays below.
    if (level < first_ || level > last_) return;
    if (level == first_ || levelNo[level] == 1 || unlockLevel[level]) {
        progress::leaveTo(progress::levelSceneName(level));
        unlockLevel[level] = true;
    }
    if (audioBackground) audioBackground->StopBack();
}

void LevelSelectController::GoBack() { progress::leaveTo("Environment"); }
