// Level controller: level start, marker sequence, finish check, result decision and unlocks.
#include "level/SceneManagerScript.h"

#include "ads/GoogleAdManager.h"
#include "garage/CarColorHandler.h"
#include "level/CanvasManagerScript.h"
#include "level/MarkerLook.h"
#include "level/PointAtScript.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "vehicle/CarCollisionControllerScript.h"

namespace {
void setShown(const platform::Ref<platform::Entity>& e, bool shown) {
    if (e) e->setActive(shown);
}

// A marker can be active yet undrawn, so showing one also turns its drawing back on. Hiding only
// deactivates it, which takes its trigger away as well.
void showMarker(const platform::Ref<platform::Entity>& marker, bool shown) {
    setShown(marker, shown);
    if (marker && shown) level::setMarkerDrawn(*marker, true);
}
}  // namespace

void SceneManagerScript::onCreate() {
    // True in every scene but the first level's, so LevelStart can choose the tutorial pose only
    // there.
    stopTutorial = platform::Scenes::activeName() != save::levelSceneName(save::kFirstLevel);
}

// Every pair subscribed here has its match in onDisable; the two lists must change together,
// because the events are static and outlive this component.
void SceneManagerScript::onEnable() {
    CarCollisionControllerScript::OnDestinationReached.subscribe(this, &SceneManagerScript::OnDestinationReached);
    CarCollisionControllerScript::OnDestinationLeft.subscribe(this, &SceneManagerScript::OnDestinationLeft);
    CanvasManagerScript::OnTimeOver.subscribe(this, &SceneManagerScript::OnGameOver);
    CanvasManagerScript::OnEndOfTutorial.subscribe(this, &SceneManagerScript::LevelStart);
    CanvasManagerScript::OnActionShowInterstitialOnPause.subscribe(this, &SceneManagerScript::ShowInterstitialOnPause);
    CanvasManagerScript::OnActionGameoverForVideo.subscribe(this, &SceneManagerScript::GameOverForVideo);
    CarColorHandler::OnActionChangeColorReady.subscribe(this, &SceneManagerScript::CarColorHandlerReady);
}

void SceneManagerScript::onDisable() {
    CarCollisionControllerScript::OnDestinationReached.unsubscribe(this, &SceneManagerScript::OnDestinationReached);
    CarCollisionControllerScript::OnDestinationLeft.unsubscribe(this, &SceneManagerScript::OnDestinationLeft);
    CanvasManagerScript::OnTimeOver.unsubscribe(this, &SceneManagerScript::OnGameOver);
    CanvasManagerScript::OnEndOfTutorial.unsubscribe(this, &SceneManagerScript::LevelStart);
    CanvasManagerScript::OnActionShowInterstitialOnPause.unsubscribe(this,
                                                                     &SceneManagerScript::ShowInterstitialOnPause);
    CanvasManagerScript::OnActionGameoverForVideo.unsubscribe(this, &SceneManagerScript::GameOverForVideo);
    CarColorHandler::OnActionChangeColorReady.unsubscribe(this, &SceneManagerScript::CarColorHandlerReady);
}

void SceneManagerScript::onStart() { LevelStart(); }

// Runs from onStart and again on OnEndOfTutorial, so it must bear repeating. Once kShowTutorial is
// no longer 0, a further run puts the car at StartingPosition instead of the tutorial spot.
void SceneManagerScript::LevelStart() {
    gameOverForVideo = false;
    SetPlayer();

    const bool tutorialPose = save::readInt(save::kShowTutorial) == 0 && !stopTutorial;
    placePlayer(tutorialPose ? kTutorialPosition : StartingPosition);

    // With an index outside the list, destination keeps its old value and no marker is shown.
    if (destinationNumber >= 0 && std::size_t(destinationNumber) < destinations.size()) {
        destination = destinations[std::size_t(destinationNumber)];
        showMarker(destination, true);
    }
    setShown(animationImage, false);

    ADSS = platform::findServiceWithTag<GoogleAdManager>(tags::kAds);
    if (auto pointer = platform::findComponent<PointAtScript>()) pointer_ = pointer;

    // A lockable level whose animation is already armed in the save gets its stopAnim flag, which
    // keeps a later pass from arming it again.
    for (int level = save::kFirstLevel; level <= save::kLastLevel; ++level)
        if (save::isLockable(level) && save::readInt(save::animArmedKey(level)) == 1)
            stopAnim[std::size_t(level)] = true;
}

void SceneManagerScript::SetPlayer() {
    const int number = storedPlayerNumber();
    playerNumber = selectedPlayer = number;
    showOnlyCar(number);
    if (number == kPoliceCar && OnActionPoliceCarSelected.hasSubscribers()) OnActionPoliceCarSelected.raise();
}

void SceneManagerScript::CarColorHandlerReady() { SetColor(); }

void SceneManagerScript::SetColor() {
    if (CarColorHandler::OnActionSetColor.hasSubscribers()) CarColorHandler::OnActionSetColor.raise(storedPaint());
}

// Once the level is over its spot is only scenery: a car pushed out and back in by traffic, or
// rolling, must not finish it a second time.
void SceneManagerScript::OnDestinationReached() {
    if (over_) return;
    // The index counts reached markers and may run past the list. With three markers and a count
    // starting at 0, the first two events show the next marker, and the third makes it 3 and
    // starts the finish check.
    ++destinationNumber;
    if (std::size_t(destinationNumber) < destinations.size()) {
        // The old marker has to be hidden before destination is overwritten, since that reference
        // is how it is reached here.
        showMarker(destination, false);
        destination = destinations[std::size_t(destinationNumber)];
        showMarker(destination, true);
        return;
    }
    // destination stays on the last marker. Re-entering it raises the index further and lands here
    // again, so a cancelled finish can start anew, while the flag keeps a running check from being
    // started twice.
    if (!finishCheckRunning) beginFinish(OnActionStopCountdown);
}

// over_ is tested first, so cancelFinish is not called once the result stands. The marker comes
// back only if cancelFinish returns true.
void SceneManagerScript::OnDestinationLeft() {
    if (!over_ && cancelFinish()) reofferLastMarker();
}

// Without this a car that rolls out of the spot within the 2 s would leave a level that can
// neither finish nor time out.
void SceneManagerScript::reofferLastMarker() {
    if (destinations.empty()) return;
    destination = destinations.back();
    showMarker(destination, true);
    // Must be true by the time Reaim's delayed read runs, or the pointer would hide itself again.
    lookat = true;
    if (OnActionFinishCancelled.hasSubscribers()) OnActionFinishCancelled.raise();
    if (pointer_) pointer_->Reaim();
}

// The flag and LevelTime are set before OnGameOver, which settles the result and then picks the
// event to raise by that flag.
void SceneManagerScript::GameOverForVideo() {
    gameOverForVideo = true;
    LevelTime = 1.f;
    OnGameOver();
}

void SceneManagerScript::ShowInterstitialOnPause() { showInterstitial(); }

void SceneManagerScript::OnGameOver() {
    // The guard is held until the method returns, so it spans settling, the raised event and the
    // ad request.
    const auto result = save::oneAction();  // unlocks, stars and scores of one finish
    // Set before anything else is settled or raised, so marker events from here on are ignored.
    // LevelStart does not clear it.
    over_ = true;
    settleResult(false);
    // Exactly one branch is taken: a video result raises its own event and never OnCallGameOver,
    // even when nobody listens to the video event.
    if (gameOverForVideo) {
        if (OnActionVideoGameOver.hasSubscribers()) OnActionVideoGameOver.raise();
    } else if (OnCallGameOver.hasSubscribers()) {
        OnCallGameOver.raise();
    }
    showInterstitial();
}

void SceneManagerScript::showInterstitial() {
    if (ADSS) ADSS->ShowInterstitial();
}
