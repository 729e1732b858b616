// The level controller (on the object "SceneManager"): shows the chosen car at its start pose,
// runs the marker sequence and the 2 s finish check, decides and records the result, and hands
// the result screen to the HUD. It keeps nothing across scenes but what the result stores; every
// level-specific decision comes from the active scene's name.
#pragma once

#include "level/LevelControllerBase.h"

class PointAtScript;
class GoogleAdManager;

class SceneManagerScript : public LevelControllerBase {
public:
    // Level 1's lesson starts here instead, with the level's heading: mid-aisle on the lot, its
    // bay straight ahead. The level design tests keep this spot clear in the shipped level.
    static constexpr platform::Vec3 kTutorialPosition{61.f, 0.f, 44.5f};

    using ActionPoliceCarSelected = void();
    using ActionStopCountdown = void();
    using ActionVideoGameOver = void();
    using CallGameOver = void();
    // Raised when the car leaves the last marker before the finish check is over: the marker is
    // offered again and the countdown runs on.
    using ActionFinishCancelled = void();
    static inline platform::Event<> OnActionPoliceCarSelected;
    static inline platform::Event<> OnActionStopCountdown;
    static inline platform::Event<> OnActionVideoGameOver;
    static inline platform::Event<> OnCallGameOver;
    static inline platform::Event<> OnActionFinishCancelled;

    platform::Ref<GoogleAdManager> ADSS;
    bool stopTutorial = false;
    bool gameOverForVideo = false;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    void OnDestinationReached();
    void OnDestinationLeft();
    void GameOverForVideo();
    void ShowInterstitialOnPause();
    void SetPlayer();
    void CarColorHandlerReady();
    void SetColor();
    void OnGameOver() override;

    // Level start: runs before the first frame and again on every end of the tutorial.
    void LevelStart();

private:
    void showInterstitial();
    void reofferLastMarker();
    platform::Ref<PointAtScript> pointer_;
    bool over_ = false;  // OnGameOver has run
};
