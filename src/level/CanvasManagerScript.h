// The in-level HUD: countdown, pause, game-over panel and both button sets, the result stars,
// the video continue with its popup, the choice of control layout, and the first-level tutorial.
// It decides no result itself: the level controller does, and hands the screen over here.
#pragma once

#include "level/HudFields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class SceneManagerScript;
class GoogleAdManager;
class BackgroundAudioManager;

class CanvasManagerScript : public platform::Component, public HudFields {
public:
    // Tutorial marks in seconds: the lesson was tuned in frames at 60 a second.
    static constexpr double kGasHintSeconds = 50 / 60.0;
    static constexpr double kGasDoneSeconds = 100 / 60.0;
    static constexpr double kReverseHintSeconds = 51 / 60.0;
    static constexpr double kReverseDoneSeconds = 75 / 60.0;
    static constexpr double kSteeringHintSeconds = 100 / 60.0;
    static constexpr double kSteeringDoneSeconds = 250 / 60.0;
    static constexpr float kFadeDoneAlpha = 0.99f;
    static constexpr float kRedFromSeconds = 15.f;
    static constexpr int kVideoPassStars = 3;  // a video pass shows and books three stars

    using TimeOver = void();
    using ActionShowInterstitialOnPause = void();
    using ActionGameoverForVideo = void();
    using ActionAddedVideoReward = void();
    using ActionCountPoint = void();
    using EndOfTutorial = void();
    static inline platform::Event<> OnTimeOver;
    static inline platform::Event<> OnActionShowInterstitialOnPause;
    static inline platform::Event<> OnActionGameoverForVideo;
    static inline platform::Event<> OnActionAddedVideoReward;
    static inline platform::Event<> OnActionCountPoint;
    static inline platform::Event<> OnEndOfTutorial;

    // Scene-set, beyond the shared fields.
    platform::Ref<platform::Text> countdown;
    Stars starVideoEffect;  // starVideoEffect01..03
    EntityRef settingsButton, rateUsButton, retryButton, levelsButton;
    EntityRef settingsButtonCleared, rateUsButtonCleared, retryButtonCleared, levelsButtonCleared;
    // The video pop-up's "+N": what the pass adds to the totals.
    platform::Ref<platform::Text> rewardPointText;
    // The passed card's way on, and the time left it was passed with.
    EntityRef nextButtonCleared;
    platform::Ref<platform::Text> timeLeftText;

    // Found or computed.
    platform::Ref<SceneManagerScript> sceneManager;
    platform::Ref<GoogleAdManager> ADSS;
    platform::Ref<BackgroundAudioManager> audioBackground;
    float timeInSec = 0.f;
    bool addRewardpoint = false;
    bool stopTutorial = false;
    bool gameOverForVideo = false;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFrame() override;

    // Bound to buttons.
    void onPause();
    void onPlay();
    void ClickOnLevels();
    void ClickOnVideoAds();
    void SkipTutorial();
    // Event handlers.
    void EndCountdown();
    void RewardVideoPopUp();
    void onGameOver();
    void OnGameOverForVideo();
    // A cancelled finish: the countdown runs on from where it stopped.
    void ResumeCountdown();

    platform::Routine LoseTime();
    platform::Routine AnimateRewardVideoPopUp();
    platform::Routine ArrowTimer();
    platform::Routine animateLevel01();

    bool countdownTicking() const { return countdownTicking_; }

private:
    void startCountdown();
    void showClearedButtons(bool cleared);
    void playStarSound();
    void runTutorialStep();
    void runEndOfLessonFade();
    void resetFade();
    bool levelOne() const { return !stopTutorial; }
    bool countdownTicking_ = false;
    bool countdownAtEnable_ = false;
    bool countdownStarted_ = false;
};
