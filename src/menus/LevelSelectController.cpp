// Start-up reads all copies first, then stars (ascending), then locks (ascending).
#include "menus/LevelSelectController.h"

#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "save/ObjectNames.h"
#include "save/ResultHandOff.h"
#include "save/Store.h"
#include "shared/SceneFlow.h"
#include "shared/Widgets.h"

using shared::setActive;

namespace {

constexpr int kLevelTen = 10;

}  // namespace

void LevelSelectController::onStart() {
    const auto handOver = save::oneAction();
    // A missing music object only silences the music calls; the buttons are still set up.
    audioBackground = platform::findServiceWithTag<BackgroundAudioManager>(tags::kAudio);
    intMusic = save::readInt(save::kMusic);
    for (int n = first_ + 1; n <= last_; ++n) anim[n] = save::readInt(save::unlockAnimKey(n));
    for (int n = first_ + 1; n <= last_; ++n) levelNo[n] = save::readInt(save::levelUnlockKey(n));
    levelButtonStar = save::readInt(save::kStar);
    for (int n = first_; n <= last_; ++n) levelStar[n] = save::readInt(save::levelStarKey(n));

    for (int n = first_; n <= last_; ++n) handOverStars(n);
    for (int n = first_ + 1; n <= last_; ++n) setLock(n);
    // Keys and pad start on the newest open level of the half the list shows (its lock sits on
    // its button); on a half with none open, on its first level.
    int markedHalf = -1;
    for (int n = last_; n > first_; --n) {
        const int half = (n - first_) / kLevelsPerHalf;
        if (half == markedHalf || levelNo[n] != 1 || !levelLock[n] || !levelLock[n]->parent()) continue;
        if (auto* button = levelLock[n]->parent()->getComponent<platform::Button>()) button->focusFirst = true;
        markedHalf = half;
    }
}

void LevelSelectController::handOverStars(int level) {
    if (levelStar[level] == 1) {
        showStars(level, save::handOverResult(level, levelButtonStar));
        return;
    }
    const int stored = save::readInt(save::buttonStarKey(level));
    if (save::isStarCount(stored)) showStars(level, stored);
}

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
            save::writeInt(save::unlockAnimKey(level), positionOf(level));
        } else {
            setActive(levelLock[level], false);
            showNumber(level, true);
        }
        return;
    }
    setActive(levelLock[level], true);
    showNumber(level, false);
}

platform::Routine LevelSelectController::animateLevel(int level) {
    if (logLevelTen_ && level == kLevelTen) platform::log::info("Coroutine called....");
    co_await platform::waitSeconds(kAnimationStepSeconds);
    setActive(levelLock[level], false);
    if (EntityRef shine = animationButton[level]) {
        shine->setActive(true);
        if (auto* animation = shine->getComponent<platform::Animation>()) animation->play();
    }
    co_await platform::waitSeconds(kAnimationStepSeconds);
    setActive(animationButton[level], false);
    showNumber(level, true);
}

void LevelSelectController::playLevel(int level) {
    if (level < first_ || level > last_) return;
    if (level == first_ || levelNo[level] == 1 || unlockLevel[level]) {
        shared::leaveTo(save::levelSceneName(level));
        unlockLevel[level] = true;
    }
    if (audioBackground) audioBackground->StopBack();
}

void LevelSelectController::GoBack() { shared::leaveTo(names::kEnvironmentScene); }
