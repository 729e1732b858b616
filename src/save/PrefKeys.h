// Every preference key of the game, built in one place. Family keys carry the level number with
// two digits ("level07Star"); no call site spells one by hand.
#pragma once

#include <string>
#include <vector>

namespace save {

// Single keys.
inline constexpr const char* kMusic = "music";
inline constexpr const char* kSound = "sound";
inline constexpr const char* kSelection = "selection";
inline constexpr const char* kPlayerNumber = "playerNumber";
inline constexpr const char* kRed = "r";
inline constexpr const char* kGreen = "g";
inline constexpr const char* kBlue = "b";
inline constexpr const char* kPlayerColor = "playerColor";
inline constexpr const char* kStar = "Star";
inline constexpr const char* kMainScore = "mainScore";
inline constexpr const char* kScoreBasic = "scoreBasic";
inline constexpr const char* kScoreLondon = "scoreLondon";
inline constexpr const char* kTurnOffVideoButtonMustank = "turnOffVideoButtonMustank";
inline constexpr const char* kTurnOffVideoButtonPontiac = "turnOffVideoButtonPontiac";
inline constexpr const char* kTurnOffVideoButtonPolice = "turnOffVideoButtonPolice";
inline constexpr const char* kTurnOffVideoButtonLambo = "turnOffVideoButtonLambo";
inline constexpr const char* kActivateGarageVideoButtons = "activateGarageVideoButtons";
inline constexpr const char* kCharSelected = "charSelected";
inline constexpr const char* kToggleButtons = "toggleButtons";
inline constexpr const char* kShowChar = "showChar";
inline constexpr const char* kShowTutorial = "showTutorial";
inline constexpr const char* kGasTutorialLive = "gasTutorialLive";
inline constexpr const char* kAccTutorialLive = "accTutorialLive";
inline constexpr const char* kSteeringTutorialLive = "steeringTutorialLive";
inline constexpr const char* kArrowTutorialLive = "arrowTutorialLive";
inline constexpr const char* kTimerTutorialLive = "timerTutorialLive";
inline constexpr const char* kRatingCounter = "ratingCounter";
inline constexpr const char* kScrollRectLevel = "scrollRectLevel";
inline constexpr const char* kActivatePage = "activatePage";

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastBasicLevel = 20;
inline constexpr int kFirstLondonLevel = 21;
inline constexpr int kLastLevel = 30;

bool isLondonLevel(int level);
// 1 and 21 are always open and have no unlock, animation or armed keys.
bool isLockable(int level);

// Level families; `level` is 1..30.
std::string levelUnlockKey(int level);  // "level07"
std::string unlockAnimKey(int level);   // "anim07"
std::string animArmedKey(int level);    // "stopAnim07"
std::string levelStarKey(int level);    // "level07Star"
std::string buttonStarKey(int level);   // "button07Star"
std::string bestStarsKey(int level);    // "value07"
// "scoreBasic" for levels 1-20, "scoreLondon" for 21-30.
const char* environmentScoreKey(int level);
// "parking_lot_level07"
std::string levelSceneName(int level);
// The level number of a "parking_lot_levelNN" scene name, or 0.
int levelOfScene(const std::string& sceneName);

// All 203 keys the game stores.
std::vector<std::string> allKeys();

}  // namespace save
