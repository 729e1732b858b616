// Result rules.
#include "level/LevelResult.h"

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

// The fewest digits that read back as `seconds`, plain or with an exponent, whichever is shorter
// (plain on a tie), as std::to_chars writes a float; made with printf, as the web build's C++
// library has no float to_chars.
std::string countdownText(float seconds) {
    const auto fewestDigits = [seconds](const char* format) {
        char buf[64];
        for (int digits = 0; digits < 10; ++digits) {
            std::snprintf(buf, sizeof buf, format, digits, double(seconds));
            if (std::strtof(buf, nullptr) == seconds) break;
        }
        return std::string(buf);
    };
    const std::string plain = fewestDigits("%.*f"), exponent = fewestDigits("%.*e");
    return plain.size() <= exponent.size() ? plain : exponent;
}

int starsFor(int secondsLeft, int totalSeconds) {
    // For a total of 59 the bounds are 29 and 19: 30 s left gives 3 stars, 29 gives 2, 19 gives 1.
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
