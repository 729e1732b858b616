// Result rules.
#include "level/LevelResult.h"

#include <charconv>

#include "progress/PrefKeys.h"
#include "progress/Store.h"

namespace level {

int nextUnlockedLevel(int level) {
    // The strict upper bound keeps the two chains apart: 19 gives 20, but 20 matches neither range
    // and gives 0.
    const bool basic = level >= progress::kFirstLevel && level < progress::kLastBasicLevel;
    const bool london = level >= progress::kFirstLondonLevel && level < progress::kLastLevel;
    return basic || london ? level + 1 : 0;
}

std::string sceneAfter(int level) {
    // Both chain ends are handled before the general case, which would otherwise ask for the scene
    // of level 31 after 30.
    if (level == progress::kLastLevel) return "Level";
    if (level == progress::kLastBasicLevel) return "Level_London";
    return progress::levelSceneName(level + 1);
}

std::string countdownText(float seconds) {
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, seconds);
    // to_chars writes no terminating zero, so the string is cut at the returned end pointer.
    return std::string(buf, result.ptr);
}

int starsFor(int secondsLeft, int totalSeconds) {
    // For a total of 59 the bounds are 29 and 19: 30 s left gives 3 stars, 29 gives 2, 19 gives 1.
    if (secondsLeft > totalSeconds / 2) return 3;
    if (secondsLeft > totalSeconds / 3) return 2;
    return 1;
}

void recordUnlock(int next, bool alreadyArmed) {
    if (next == 0) return;
    progress::writeInt(progress::levelUnlockKey(next), 1);
    // The unlock itself is written again on a repeat pass, but the animation keys are left alone.
    if (alreadyArmed) return;
    progress::writeInt(progress::unlockAnimKey(next), 1);
    progress::writeInt(progress::animArmedKey(next), 1);
}

void showResultPanels(bool passed, const platform::Ref<platform::Entity>& failedPanel,
                      const platform::Ref<platform::Entity>& passedPanel) {
    const bool passedShown = passedPanel && passedPanel->activeSelf();
    if (!passed && passedShown) return;
    if (failedPanel) failedPanel->setActive(!passed);
    if (passedPanel) passedPanel->setActive(passed);
}

}  // namespace level
