// The city HUD's declarations: six class-wide events and the scene fields a city scene may set.
// It has no behaviour and nothing raises or hears its events, so that one HUD,
// CanvasManagerScript, plays every level and a city scene can still name these fields.
#pragma once

#include "level/HudFields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class SceneManagerScriptLondon;

class CanvasManagerScriptLondon : public platform::Component, public HudFields {
public:
    using ActionCountPointLondon = void();
    using ActionAddedVideoRewardLondon = void();
    using ActionShowInterstitialLondon = void();
    using TimeOverLondon = void();
    using EndOfTutorialLondon = void();
    using ReleaseReverseLondon = void();
    static inline platform::Event<> OnActionCountPointLondon;
    static inline platform::Event<> OnActionAddedVideoRewardLondon;
    static inline platform::Event<> OnActionShowInterstitialLondon;
    static inline platform::Event<> OnTimeOverLondon;
    static inline platform::Event<> OnEndOfTutorialLondon;
    static inline platform::Event<> OnReleaseReverseLondon;

    // The city spellings of the HUD's own fields.
    platform::Ref<platform::Text> countDown;
    platform::Ref<SceneManagerScriptLondon> sceneManager;
    float levelTime = 0.f;
    Stars starVideoEffects;
    bool addRewardPoint = false;
};
