// Result rules.
#include "level/LevelResult.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "save/ObjectNames.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

namespace level {

int nextUnlockedLevel(int level) {
    const bool basic = level >= save::kFirstLevel && level < save::kLastBasicLevel;
    const bool london = level >= save::kFirstLondonLevel && level < save::kLastLevel;
    return basic || london ? level + 1 : 0;
}

std::string sceneAfter(int level) {
    if (level == save::kLastLevel) return names::kLevelSelect;
    if (level == save::kLastBasicLevel) return names::kLondonLevelSelect;
    return save::levelSceneName(level + 1);
}

std::string countdownText(float seconds) {
    char buf[32];
#ifdef __EMSCRIPTEN__
    // The web build's C++ library writes no float shortest-first: the fewest digits that read back.
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(seconds));
        if (std::strtof(buf, nullptr) == seconds) return buf;
    }
    std::snprintf(buf, sizeof buf, "%.9g", double(seconds));
    return buf;
#else
    const auto result = std::to_chars(buf, buf + sizeof buf, seconds);
    return std::string(buf, result.ptr);
#endif
}

int starsFor(int secondsLeft, int totalSeconds) {
    if (secondsLeft > totalSeconds / 2) return 3;
    if (secondsLeft > totalSeconds / 3) return 2;
    return 1;
}

void recordUnlock(int next, bool alreadyArmed) {
    if (next == 0) return;
    save::writeInt(save::levelUnlockKey(next), 1);
    if (alreadyArmed) return;
    save::writeInt(save::unlockAnimKey(next), 1);
    save::writeInt(save::animArmedKey(next), 1);
}

void showResultPanels(bool passed, const platform::Ref<platform::Entity>& failedPanel,
                      const platform::Ref<platform::Entity>& passedPanel) {
    const bool passedShown = passedPanel && passedPanel->activeSelf();
    if (!passed && passedShown) return;
    if (failedPanel) failedPanel->setActive(!passed);
    if (passedPanel) passedPanel->setActive(passed);
}

}  // namespace level
