// A reduced level controller a city scene may carry for its own bindings. It subscribes to
// nothing and nothing subscribes to its events, so carrying it changes no level: the city levels
// are played by SceneManagerScript, which takes each city decision from the scene's name, so the
// rules of play live in one controller.
#pragma once

#include "level/LevelControllerBase.h"

class GoogleAdManager;

class SceneManagerScriptLondon : public LevelControllerBase {
public:
    static constexpr double kInterstitialDelay = 4.0;
    static constexpr double kInterstitialTail = 1.0;

    using ActionChangeColorLondon = void(platform::Color32 carColor);
    using ActionPoliceCarSelectedLondon = void();
    using ActionStopCountdownLondon = void();
    using CallGameOver = void();
    static inline platform::Event<platform::Color32> OnActionSetColorLondon;
    static inline platform::Event<> OnActionPoliceCarSelectedLondon;
    static inline platform::Event<> OnActionStopCountdownLondon;
    static inline platform::Event<> OnCallGameOver;

    platform::Ref<GoogleAdManager> ADSS;

    // Nothing sets the inherited stopAnim flags here, so every pass arms the unlock animation.
    void onStart() override;

    void SetPlayer();
    void CarColorHandlerReady();
    void SetColor();
    void OnDestinationReached();
    void OnDestinationLeft();
    void OnGameOver() override;
    void ShowInterstitial();
    platform::Routine ShowInterstitialLater();
};
