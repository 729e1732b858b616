// The tags, object names and scene names the game finds its things by, each spelled once (a
// level's own scene name is save::levelSceneName). Automation scripts,
// level files and tests name them as text, so the words themselves never change.
#pragma once

namespace tags {

// The objects kept for the whole run.
inline constexpr const char* kAds = "ADS";
inline constexpr const char* kAudio = "AUDIO";
// A level's points counter.
inline constexpr const char* kPoints = "POINT";
// A level's markers, the last of them the parking spot.
inline constexpr const char* kDestination = "Destination";

// Cars, by who drives them.
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kComputerCar = "AiCar";
inline constexpr const char* kParkedCar = "parked_car";
inline constexpr const char* kVehicle = "vlc";  // a standing bus or taxi

// Trigger zones a level file may place: a computer car stops for good in the first, and holds in
// the second until it leaves it.
inline constexpr const char* kStopZone = "StopAiCar";
inline constexpr const char* kPlayerZone = "AiPlayerTrigger";

}  // namespace tags

namespace names {

// The level controller's object.
inline constexpr const char* kSceneManager = "SceneManager";

// Scenes.
inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kSplashScene = "SplashScene";
inline constexpr const char* kCharIntroScene = "CharIntro";
inline constexpr const char* kEnvironmentScene = "Environment";
inline constexpr const char* kLevelSelect = "Level";
inline constexpr const char* kLondonLevelSelect = "Level_London";
inline constexpr const char* kGarageScene = "Garage";

}  // namespace names
