// The city HUD's declarations: six class-wide events that nothing raises or subscribes to, and
// the scene fields the city scenes may set. It has no behaviour; city levels use
// CanvasManagerScript.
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
