// HUD: countdown chain, pause, game-over screen and stars, video continue, tutorial lesson.
#include "level/CanvasManagerScript.h"

#include <algorithm>
#include <string>

#include "ads/GoogleAdManager.h"
#include "level/ControlLayout.h"
#include "level/LevelResult.h"
#include "level/PointController.h"
#include "level/SceneManagerScript.h"
#include "platform/core/Clock.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "shared/BackgroundAudioManager.h"
#include "shared/ScreenFade.h"
#include "vehicle/CarUserControlMobile.h"

using platform::Routine;
using platform::waitSeconds;
using save::readInt;
using save::writeInt;

namespace {

// Drives what the player sees during a level: a countdown, the pause and result panels, the
// rewarded-video popup and the first level's lesson. The events subscribed in onEnable bring in
// game over, stop, resume and video reward, and the class answers with its own events. Timed
// sequences are coroutines, while onFrame steps the lesson through integer keys in the save store.
// The first level's clock waits until the lesson is over; the other levels start theirs on
// enabling. gameOverForVideo separates a video pass from a driven one, so that a result is not
// shown and rated twice.
constexpr platform::Color kCountdownRed{1.f, 0.f, 0.f, 1.f};
constexpr platform::Color kClear{0.f, 0.f, 0.f, 0.f};

// The popup's waits add up to 0.1 + 3 × 0.5 + 0.4 + 0.5 = 2.5 seconds between opening and closing.
constexpr double kPopupFirstDelay = 0.1, kPopupStarDelay = 0.5, kPopupPointsDelay = 0.4, kPopupCloseDelay = 0.5;
constexpr double kStarsDelay = 2.0, kStarDelay = 0.5;
// The end of the lesson waits 2 + 3 + 2 + 3 + 1 = 11 seconds in all before the clock starts.
constexpr double kArrowHintDelay = 2.0, kHintSeconds = 3.0, kTimerHintDelay = 2.0, kLessonEndDelay = 1.0;

// A reference the scene left unset is skipped, so callers pass optional fields without testing
// them.
void setShown(const platform::Ref<platform::Entity>& e, bool shown) {
    if (e) e->setActive(shown);
}

}  // namespace

void CanvasManagerScript::onCreate() {
    // True in every scene but the first level's. levelOne() is its negation, and the lesson, the
    // fade and the late clock start all depend on it.
    stopTutorial = platform::Scenes::activeName() != save::levelSceneName(save::kFirstLevel);
    countdownAtEnable_ = stopTutorial;  // routines run once the component is enabled, just after
}

void CanvasManagerScript::onEnable() {
    SceneManagerScript::OnCallGameOver.subscribe(this, &CanvasManagerScript::onGameOver);
    SceneManagerScript::OnActionStopCountdown.subscribe(this, &CanvasManagerScript::EndCountdown);
    SceneManagerScript::OnActionVideoGameOver.subscribe(this, &CanvasManagerScript::OnGameOverForVideo);
    SceneManagerScript::OnActionFinishCancelled.subscribe(this, &CanvasManagerScript::ResumeCountdown);
    GoogleAdManager::OnActionVideoRewarded.subscribe(this, &CanvasManagerScript::RewardVideoPopUp);
    if (countdownAtEnable_) {
        // Used up by the first enabling; a later one subscribes again but does not start a clock
        // here.
        countdownAtEnable_ = false;
        startCountdown();
    }
}

void CanvasManagerScript::onDisable() {
    SceneManagerScript::OnCallGameOver.unsubscribe(this, &CanvasManagerScript::onGameOver);
    SceneManagerScript::OnActionStopCountdown.unsubscribe(this, &CanvasManagerScript::EndCountdown);
    SceneManagerScript::OnActionVideoGameOver.unsubscribe(this, &CanvasManagerScript::OnGameOverForVideo);
    SceneManagerScript::OnActionFinishCancelled.unsubscribe(this, &CanvasManagerScript::ResumeCountdown);
    GoogleAdManager::OnActionVideoRewarded.unsubscribe(this, &CanvasManagerScript::RewardVideoPopUp);
    // Left set, the flag would make startCountdown() refuse every later chain.
    countdownTicking_ = false;  // disabling stopped the chain's routine
}

void CanvasManagerScript::onStart() {
    const auto levelStart = save::oneAction();
    ADSS = platform::findServiceWithTag<GoogleAdManager>(tags::kAds);
    audioBackground = platform::findServiceWithTag<BackgroundAudioManager>(tags::kAudio);
    score = platform::findServiceWithTag<PointController>(tags::kPoints);
    setShown(rewardPage, false);
    setShown(rewardPointEffect, false);

    intSelection = readInt(save::kSelection);
    intMusic = readInt(save::kMusic);
    if (sourceWin) sourceWin->clip = clipWin;

    setShown(skipTutorial, false);
    setShown(rewardVideoButton, false);
    gameOverForVideo = false;
    for (const auto& e :
         {settingsButtonCleared, rateUsButtonCleared, retryButtonCleared, levelsButtonCleared, nextButtonCleared})
        setShown(e, false);

    // Lets bump prompts through: CharDamageController reads this key on each bump, and
    // onGameOver() sets it to 0.
    writeInt(save::kShowChar, 1);

    if (levelOne())
        resetFade();
    else
        setShown(imageFade, false);

    level::applyControlLayout(intSelection, {accButton, revButton, steeringButton, brakeButton, controlLeft});

    if (auto e = platform::findByName(names::kSceneManager)) sceneManager = e->getComponent<SceneManagerScript>();
    if (sceneManager) {
        // LevelTime is in minutes, so 1.5 gives 90 seconds. totalTime keeps the full allowance for
        // the star rating while timeInSec runs down.
        timeInSec = sceneManager->LevelTime * 60.f;
        totalTime = int(timeInSec);
    }

    setShown(Pause, false);
    setShown(GameOver, false);
    if (sourceBeep) sourceBeep->clip = clipBeep;

    for (const Stars* group : {&star, &starVideo, &starEffect, &starVideoEffect})
        for (const auto& e : *group) setShown(e, false);

    // The lesson begins with gas alone live; runTutorialStep() turns the reverse key to 1 once the
    // gas part is done.
    writeInt(save::kGasTutorialLive, 1);
    writeInt(save::kAccTutorialLive, 0);
    writeInt(save::kSteeringTutorialLive, 0);
    writeInt(save::kArrowTutorialLive, 0);
    writeInt(save::kTimerTutorialLive, 0);
    arrowTimer = true;
    intShowTutorial = readInt(save::kShowTutorial);
    // With the lesson already done, the first level starts its clock here. Otherwise ArrowTimer()
    // or SkipTutorial() does it.
    if (levelOne() && intShowTutorial == 1) startCountdown();
    if (intShowTutorial != 0) {
        stopFade = false;
        setShown(imageFade, false);
    } else {
        // Arms the fade that closes the lesson. It waits in onFrame() until the saved key turns to
        // 1, so only a run that began with the lesson pending can fade.
        stopFade = true;
    }
}

// ---- Countdown ----

void CanvasManagerScript::startCountdown() {
    if (countdownTicking_) return;  // one chain at a time
    countdownTicking_ = true;
    countdownStarted_ = true;
    startRoutine(LoseTime());
}

// One tick of the chain: wait a second, take it off, start the next tick. countdownTicking_ stays
// set across the hand-over and is cleared only where the chain ends, which keeps a second chain
// from running alongside and counting double.
Routine CanvasManagerScript::LoseTime() {
    // The stop is looked at only here, so a tick already waiting when EndCountdown() is called
    // still takes its second off, and the next one ends the chain. If ResumeCountdown() comes
    // before that, the chain never breaks.
    if (stopCountdown) {
        countdownTicking_ = false;
        co_return;
    }
    intMusic = readInt(save::kMusic);
    co_await waitSeconds(1.0);
    if (timeInSec > 0.f) {
        timeInSec -= 1.f;
        if (countdown) countdown->text = level::countdownText(timeInSec);
        startRoutine(LoseTime());
        // The tick from 16 to 15 is the first to turn the text red and beep, and the tick to 0 is
        // the last. The music setting must be 0 for the beep to sound.
        if (timeInSec <= kRedFromSeconds) {
            if (countdown) countdown->color = kCountdownRed;
            if (intMusic == 0 && sourceBeep) sourceBeep->play();
        }
    } else {
        // Reached one full wait after timeInSec got to 0, so time over comes a second later than
        // the last beep.
        countdownTicking_ = false;
        if (sceneManager) sceneManager->LevelTime = 0.f;
        if (OnTimeOver.hasSubscribers()) OnTimeOver.raise();
    }
}

void CanvasManagerScript::EndCountdown() { stopCountdown = true; }

void CanvasManagerScript::ResumeCountdown() {
    stopCountdown = false;
    // A tick still waiting simply carries on; during the first level's lesson nothing had run.
    if (countdownStarted_) startCountdown();
}

// ---- Pause and leaving ----

void CanvasManagerScript::onPause() {
    // The time scale is global and outlives the panel, so each way out of the pause has to set it
    // back to 1, as onPlay() and ClickOnLevels() do.
    platform::Time::setTimeScale(0.f);
    setShown(Pause, true);
    if (OnActionShowInterstitialOnPause.hasSubscribers()) OnActionShowInterstitialOnPause.raise();
}

void CanvasManagerScript::onPlay() {
    platform::Time::setTimeScale(1.f);
    setShown(Pause, false);
}

void CanvasManagerScript::ClickOnLevels() {
    platform::Scenes::load(names::kLevelSelect);
    platform::Time::setTimeScale(1.f);
}

void CanvasManagerScript::ClickOnVideoAds() {
    // Nothing is granted here. The reward arrives through OnActionVideoRewarded, which calls
    // RewardVideoPopUp().
    if (ADSS) ADSS->ShowRewardBasedVideo();
}

// ---- Video continue ----

void CanvasManagerScript::RewardVideoPopUp() {
    // Stays set for the rest of the level. From here on onGameOver() neither opens the panel,
    // rates the drive nor raises OnActionCountPoint.
    gameOverForVideo = true;
    addRewardpoint = true;
    for (const Stars* group : {&starVideo, &starVideoEffect})
        for (const auto& e : *group) setShown(e, false);
    // The popup stands alone: its "LEVEL PASSED!" is never drawn over the cleared card.
    setShown(GameOver, false);
    setShown(rewardPage, true);
    if (scoreReward) scoreReward->text = std::to_string(readInt(save::kMainScore));
    // Without a PointController the popup shows "+0".
    if (rewardPointText)
        rewardPointText->text = "+" + std::to_string(score ? score->improvementFor(kVideoPassStars) : 0);
    startRoutine(AnimateRewardVideoPopUp());
    if (OnActionGameoverForVideo.hasSubscribers()) OnActionGameoverForVideo.raise();
}

Routine CanvasManagerScript::AnimateRewardVideoPopUp() {
    platform::Time::setTimeScale(1.f);
    intMusic = readInt(save::kMusic);
    co_await waitSeconds(kPopupFirstDelay);
    // Stars light at about 0.1, 0.6 and 1.1 seconds, each step putting out the glow of the one
    // before. The matching star on the result panel is set too, so that panel already shows all
    // three when it opens.
    for (std::size_t i = 0; i < starVideo.size(); ++i) {
        if (i > 0) setShown(starVideoEffect[i - 1], false);
        setShown(starVideoEffect[i], true);
        playStarSound();
        setShown(starVideo[i], true);
        setShown(star[i], true);
        co_await waitSeconds(kPopupStarDelay);
    }
    // The loop only puts out the previous glow, so the last one is left to this line.
    setShown(starVideoEffect.back(), false);
    setShown(rewardPointEffect, true);
    co_await waitSeconds(kPopupPointsDelay);
    setShown(rewardPointEffect, false);
    co_await waitSeconds(kPopupCloseDelay);
    setShown(rewardPage, false);
    setShown(GameOver, true);
    if (addRewardpoint) {
        // Booked as the three stars the pop-up showed, through the level star hand-off a
        // driven pass uses, so the level button and every total agree with it.
        const int level = save::levelOfScene(platform::Scenes::activeName());
        // Zero means the scene is not a numbered level: no stars are stored, but the event below
        // is still raised.
        if (level != 0) {
            // Stored before the event is raised, so that its listeners can already read the new
            // stars.
            writeInt(save::kStar, kVideoPassStars);
            writeInt(save::levelStarKey(level), 1);
        }
        if (OnActionAddedVideoReward.hasSubscribers()) OnActionAddedVideoReward.raise();
        addRewardpoint = false;
    }
}

void CanvasManagerScript::playStarSound() {
    if (intMusic == 0 && sourceWin) sourceWin->play();
}

// ---- Result ----

void CanvasManagerScript::showClearedButtons(bool cleared) {
    // The two button sets are always switched to opposite states, so calling this again with the
    // other value swaps them completely.
    for (const auto& e : {rewardVideoButton, settingsButton, rateUsButton, retryButton, levelsButton})
        setShown(e, !cleared);
    for (const auto& e :
         {settingsButtonCleared, rateUsButtonCleared, retryButtonCleared, levelsButtonCleared, nextButtonCleared})
        setShown(e, cleared);
}

void CanvasManagerScript::onGameOver() {
    writeInt(save::kShowChar, 0);
    intMusic = readInt(save::kMusic);
    if (intMusic == 0 && audioBackground) audioBackground->PlayBack();
    // Freezes the time, cut to whole seconds, because a waiting tick may still lower timeInSec.
    // Both the time-left text and the rating use this copy.
    gameOverTime = int(timeInSec);
    if (!gameOverForVideo) setShown(GameOver, true);
    if (score) score->ShowPoints();

    const int level = save::levelOfScene(platform::Scenes::activeName());
    // Pass or fail is read from whether the levelCleared entity is active, so it must be switched
    // on before the game-over event is raised.
    if (levelCleared && levelCleared->activeSelf()) {
        showClearedButtons(true);
        if (level != 0 && !gameOverForVideo) {
            if (timeLeftText) timeLeftText->text = level::countdownText(float(gameOverTime)) + " s\nLEFT";
            startRoutine(animateLevel01());  // rates and books the points before it first waits
            // A video pass keeps the stars the level's button had: it rates nothing.
            writeInt(save::levelStarKey(level), 1);
        }
    } else {
        showClearedButtons(false);
    }
    // Raised for a failed level as well as a driven pass. A video pass has
    // OnActionAddedVideoReward instead.
    if (!gameOverForVideo && OnActionCountPoint.hasSubscribers()) OnActionCountPoint.raise();
}

Routine CanvasManagerScript::animateLevel01() {
    platform::Time::setTimeScale(1.f);
    intMusic = readInt(save::kMusic);
    const int stars = level::starsFor(gameOverTime, totalTime);
    // Stars are stored and points counted before the first wait, so leaving the level early costs
    // only the animation.
    writeInt(save::kStar, stars);
    if (score) score->CountPoint();
    co_await waitSeconds(kStarsDelay);
    // Two stars, for example, light 2.0 and 2.5 seconds after the start. The size test keeps the
    // index inside the three-element arrays.
    for (std::size_t i = 0; i < std::size_t(stars) && i < star.size(); ++i) {
        setShown(starEffect[i], true);
        playStarSound();
        setShown(star[i], true);
        co_await waitSeconds(kStarDelay);
        setShown(starEffect[i], false);
    }
}

void CanvasManagerScript::OnGameOverForVideo() { showClearedButtons(true); }

// ---- Tutorial ----

void CanvasManagerScript::resetFade() {
    setShown(imageFade, true);
    // The fade blends on from the image's present colour, so it has to start out fully
    // transparent.
    if (fadeImage) fadeImage->color = kClear;
}

void CanvasManagerScript::onFrame() {
    // Read again each frame because ArrowTimer() and SkipTutorial() end the lesson by writing this
    // key.
    intShowTutorial = readInt(save::kShowTutorial);
    if (intShowTutorial == 0 && levelOne()) runTutorialStep();
    if (levelOne() && stopFade && intShowTutorial == 1) runEndOfLessonFade();
}

void CanvasManagerScript::runTutorialStep() {
    setShown(imageFade, false);
    setShown(skipTutorial, true);
    gasTutorial = readInt(save::kGasTutorialLive);
    accTutorial = readInt(save::kAccTutorialLive);
    steeringTutorial = readInt(save::kSteeringTutorialLive);

    // The counters run on real time, paused or not. A mark is met a hair early so that the frame
    // of a 60-a-second run that lands on it counts, whatever the rounding of the sum.
    constexpr double kSlack = 1e-6;
    const double dt = platform::Time::unscaledDelta();
    // Adds the frame time and returns true only on the frame that crosses the mark. At 60 frames a
    // second the 50/60 gas mark is met on frame 50; on frame 51 the counter was already past it,
    // so the answer is false again. A long frame that jumps over the mark still counts once.
    const auto passes = [dt](double& counter, double mark) {
        const double before = counter;
        counter += dt;
        return before < mark - kSlack && counter >= mark - kSlack;
    };
    bool gasHintDue = false, gasDone = false, reverseDone = false, steeringHintDue = false, steeringDone = false;
    if (gasTutorial == 1)
        gasHintDue = passes(delayGasOn, kGasHintSeconds);
    else if (gasTutorial == 0)
        gasDone = passes(delayGasOff, kGasDoneSeconds);
    if (accTutorial == 1) {
        delayAccOn += dt;
        // Going live again restarts the wait for the "done" mark, which therefore measures an
        // unbroken stretch at 0.
        delayAccOff = 0.0;
    } else if (accTutorial == 0) {
        reverseDone = passes(delayAccOff, kReverseDoneSeconds);
    }
    if (steeringTutorial == 1) {
        steeringHintDue = passes(delaySteeringOn, kSteeringHintSeconds);
        delaySteeringOff = 0.0;
    } else if (steeringTutorial == 0) {
        steeringDone = passes(delaySteeringOff, kSteeringDoneSeconds);
    }

    const bool standard = intSelection == 0;
    // Layout 0 uses the plain hints and any other selection the Left ones. The reverse hint lives
    // in the brakeTutorial fields.
    const EntityRef& gasHint = standard ? gasTutorialLive : gasTutorialLiveLeft;
    const EntityRef& reverseHint = standard ? brakeTutorialLive : brakeTutorialLiveLeft;
    const EntityRef& steeringHint = standard ? steeringTutorialLive : steeringTutorialLiveLeft;

    if (gasHintDue) {
        setShown(gasHint, true);
    } else if (gasDone) {
        setShown(gasHint, false);
        // Hands the lesson on to reverse. accTutorial was read at the top of this call, so the
        // change takes effect on the next frame.
        writeInt(save::kAccTutorialLive, 1);
    }
    // Tests the total rather than the crossing, so the hint is switched on in every frame past
    // 0.85 seconds while the key is 1.
    if (accTutorial == 1 && delayAccOn >= kReverseHintSeconds - kSlack) {
        setShown(reverseHint, true);
    } else if (reverseDone) {
        setShown(reverseHint, false);
        if (standard && CarUserControlMobile::OnTutorialReleaseReverse.hasSubscribers())
            CarUserControlMobile::OnTutorialReleaseReverse.raise();
    }
    if (steeringHintDue) {
        setShown(steeringHint, true);
        arrowTimer = false;
    } else if (steeringDone) {
        setShown(steeringHint, false);
        // The steering key starts at 0, so if it stays there this mark is also passed about 4.17
        // seconds in, before any steering hint. arrowTimer is still true then and holds the
        // closing routine back until the hint has been shown.
        if (!arrowTimer && intShowTutorial == 0) startRoutine(ArrowTimer());
    }
}

void CanvasManagerScript::runEndOfLessonFade() {
    if (!fadeImage) return;
    // Each frame covers part of the remaining distance to black, so the alpha closes in on 1 ever
    // more slowly; reaching 0.99 counts as finished.
    fadeImage->color = shared::lerpColor(fadeImage->color, shared::kOpaqueBlack,
                                         shared::fadeFraction(fadeSpeed, platform::Time::delta()));
    if (fadeImage->color.a < kFadeDoneAlpha) return;
    setShown(imageFade, false);
    // Disarms the fade, so OnEndOfTutorial is raised once and not on every later frame.
    stopFade = false;
    if (OnEndOfTutorial.hasSubscribers()) OnEndOfTutorial.raise();
}

Routine CanvasManagerScript::ArrowTimer() {
    co_await waitSeconds(kArrowHintDelay);
    setShown(arrowTutorialLive, true);
    co_await waitSeconds(kHintSeconds);
    setShown(arrowTutorialLive, false);
    co_await waitSeconds(kTimerHintDelay);
    setShown(timerTutorialLive, true);
    co_await waitSeconds(kHintSeconds);
    setShown(timerTutorialLive, false);
    co_await waitSeconds(kLessonEndDelay);
    startCountdown();
    // No wait may come between this and writing the key below: with the key still at 0, the next
    // runTutorialStep() would hide the image again and the fade would run unseen.
    resetFade();
    setShown(skipTutorial, false);
    writeInt(save::kShowTutorial, 1);
    arrowTimer = true;
}

// The car goes back to its start at once; no fade to black follows, which would cost the player
// seconds of a running clock and put the car back a second time.
void CanvasManagerScript::SkipTutorial() {
    // Must be off once the key is 1, or onFrame() would run the closing fade and raise
    // OnEndOfTutorial again.
    stopFade = false;
    setShown(imageFade, false);
    writeInt(save::kShowTutorial, 1);
    for (const auto& e :
         {gasTutorialLive, brakeTutorialLive, steeringTutorialLive, arrowTutorialLive, timerTutorialLive,
          gasTutorialLiveLeft, brakeTutorialLiveLeft, steeringTutorialLiveLeft, skipTutorial})
        setShown(e, false);
    if (OnEndOfTutorial.hasSubscribers()) OnEndOfTutorial.raise();
    startCountdown();
}
