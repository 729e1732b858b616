// Key builders for the numbered families.
#include "save/PrefKeys.h"

#include <cstdio>
#include <string_view>

namespace save {
namespace {

// Builds the preference keys and scene names that carry a level number, and reads the number back
// out of a scene name. The numbered names all pass through twoDigits, so 7 becomes "07", and
// levelOfScene accepts just that two-digit form. isLockable decides which levels have unlock,
// animation and armed keys, and allKeys follows it when listing them. The builders do not check
// the level, so callers must pass 1 to 30.
std::string twoDigits(int level) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", level);
    return buf;
}

// Used both to build and to parse scene names, which keeps the two in step.
constexpr std::string_view kScenePrefix = "parking_lot_level";

}  // namespace

bool isLondonLevel(int level) { return level >= kFirstLondonLevel && level <= kLastLevel; }
bool isLockable(int level) {
    // Leaves 2 to 20 and 22 to 30, which is 28 levels.
    return level >= kFirstLevel && level <= kLastLevel && level != kFirstLevel && level != kFirstLondonLevel;
}

std::string levelUnlockKey(int level) { return "level" + twoDigits(level); }
std::string unlockAnimKey(int level) { return "anim" + twoDigits(level); }
std::string animArmedKey(int level) { return "stopAnim" + twoDigits(level); }
std::string levelStarKey(int level) { return "level" + twoDigits(level) + "Star"; }
std::string buttonStarKey(int level) { return "button" + twoDigits(level) + "Star"; }
std::string bestStarsKey(int level) { return "value" + twoDigits(level); }
// Any level outside 21 to 30 gets the basic key, even one that does not exist.
const char* environmentScoreKey(int level) { return isLondonLevel(level) ? kScoreLondon : kScoreBasic; }
std::string levelSceneName(int level) { return std::string(kScenePrefix) + twoDigits(level); }

int levelOfScene(const std::string& sceneName) {
    // The exact length makes the two character reads below stay in bounds, and turns away
    // "parking_lot_level7".
    if (sceneName.size() != kScenePrefix.size() + 2 || sceneName.rfind(kScenePrefix, 0) != 0) return 0;
    const char a = sceneName[kScenePrefix.size()], b = sceneName[kScenePrefix.size() + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    const int n = (a - '0') * 10 + (b - '0');
    // "07" gives 0 * 10 + 7 = 7. "00" and "31" parse as numbers but lie outside the levels, so
    // they return 0 as well.
    return n >= kFirstLevel && n <= kLastLevel ? n : 0;
}

std::vector<std::string> allKeys() {
    // Nothing ties this list to the constants in the header, so a new single key has to be added
    // here by hand.
    std::vector<std::string> keys = {kMusic,
                                     kSound,
                                     kSelection,
                                     kPlayerNumber,
                                     kRed,
                                     kGreen,
                                     kBlue,
                                     kPlayerColor,
                                     kStar,
                                     kMainScore,
                                     kScoreBasic,
                                     kScoreLondon,
                                     kTurnOffVideoButtonMustank,
                                     kTurnOffVideoButtonPontiac,
                                     kTurnOffVideoButtonPolice,
                                     kTurnOffVideoButtonLambo,
                                     kActivateGarageVideoButtons,
                                     kCharSelected,
                                     kToggleButtons,
                                     kShowChar,
                                     kShowTutorial,
                                     kGasTutorialLive,
                                     kAccTutorialLive,
                                     kSteeringTutorialLive,
                                     kArrowTutorialLive,
                                     kTimerTutorialLive,
                                     kRatingCounter,
                                     kScrollRectLevel,
                                     kActivatePage};
    // The 29 single keys, 28 lockable levels with three keys each and 30 levels with three more
    // make 29 + 84 + 90 = 203.
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
        if (isLockable(level)) {
            keys.push_back(levelUnlockKey(level));
            keys.push_back(unlockAnimKey(level));
            keys.push_back(animArmedKey(level));
        }
        keys.push_back(levelStarKey(level));
        keys.push_back(buttonStarKey(level));
        keys.push_back(bestStarsKey(level));
    }
    return keys;
}

}  // namespace save
