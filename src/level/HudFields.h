// The scene-set and bookkeeping fields of the level HUD and of the city HUD's declarations, in
// one place so the two cannot drift apart.
// Plain data: the behaviour lives in CanvasManagerScript.
#pragma once

#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class PointController;

struct HudFields {
    using EntityRef = platform::Ref<platform::Entity>;
    using Stars = std::array<EntityRef, 3>;  // the 01..03 members of a numbered family

    platform::Ref<platform::AudioSource> sourceWin;
    platform::AudioClipHandle clipWin;
    platform::Ref<platform::AudioSource> sourceBeep;
    platform::AudioClipHandle clipBeep;
    EntityRef Pause;
    EntityRef GameOver;
    EntityRef levelCleared;
    Stars starEffect;
    Stars star;
    int gameOverTime = 0;
    int totalTime = 0;
    EntityRef imageFade;
    platform::Ref<platform::Image> fadeImage;
    // Seconds of real time each lesson key has held its value.
    double delayGasOn = 0, delayGasOff = 0, delayAccOn = 0, delayAccOff = 0, delaySteeringOff = 0, delaySteeringOn = 0;
    float fadeSpeed = 1.f;
    EntityRef gasTutorialLive, brakeTutorialLive, steeringTutorialLive, arrowTutorialLive, timerTutorialLive;
    EntityRef gasTutorialLiveLeft, brakeTutorialLiveLeft, steeringTutorialLiveLeft;
    int gasTutorial = 0, accTutorial = 0, steeringTutorial = 0;
    bool arrowTimer = true;
    int intMusic = 0;
    int intSelection = 0;
    int intShowTutorial = 0;
    EntityRef accButton, revButton, steeringButton, controlLeft;
    EntityRef brakeButton;  // layout 0's; layout 1 has its own inside controlLeft
    EntityRef skipTutorial;
    bool stopFade = false;
    platform::Ref<PointController> score;
    EntityRef rewardPage;
    Stars starVideo;
    EntityRef rewardPointEffect;
    platform::Ref<platform::Text> scoreReward;
    bool stopCountdown = false;
    EntityRef rewardVideoButton;
};
