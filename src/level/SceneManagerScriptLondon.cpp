// City controller variant: no marker display, no tutorial, no video branch; the city unlock
// chain only, and the interstitial asked for 4 s after the result.
#include "level/SceneManagerScriptLondon.h"

#include "ads/GoogleAdManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Lookup.h"
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

using platform::Routine;

// The car is chosen and shown first; the ad service is looked up once here and used only when
// ShowInterstitial runs.
void SceneManagerScriptLondon::onStart() {
    SetPlayer();
    ADSS = platform::findServiceWithTag<GoogleAdManager>(tags::kAds);
}

void SceneManagerScriptLondon::SetPlayer() {
    selectedPlayer = storedPlayerNumber();
    showOnlyCar(selectedPlayer);
    if (selectedPlayer == kPoliceCar && OnActionPoliceCarSelectedLondon.hasSubscribers())
        OnActionPoliceCarSelectedLondon.raise();
}

void SceneManagerScriptLondon::CarColorHandlerReady() { SetColor(); }

void SceneManagerScriptLondon::SetColor() {
    if (OnActionSetColorLondon.hasSubscribers()) OnActionSetColorLondon.raise(storedPaint());
}

// Only the count moves on; destination is left alone. With two markers the second event makes the
// count 2 and starts the finish check, and further events during that check just raise the count.
void SceneManagerScriptLondon::OnDestinationReached() {
    ++destinationNumber;
    if (std::size_t(destinationNumber) < destinations.size() || finishCheckRunning) return;
    beginFinish(OnActionStopCountdownLondon);
}

// The result of cancelFinish is ignored, so no marker is offered again.
void SceneManagerScriptLondon::OnDestinationLeft() { cancelFinish(); }

void SceneManagerScriptLondon::OnGameOver() {
    const auto result = save::oneAction();  // unlocks, stars and scores of one finish
    settleResult(true);
    if (OnCallGameOver.hasSubscribers()) OnCallGameOver.raise();
    // The ad request comes from a routine, so this method returns and its save action ends well
    // before the ad is asked for.
    startRoutine(ShowInterstitialLater());
}

Routine SceneManagerScriptLondon::ShowInterstitialLater() {
    // The time scale goes back to 1 before the first wait, so the delay does not begin on a
    // stopped or slowed clock.
    platform::Time::setTimeScale(1.f);
    co_await platform::waitSeconds(kInterstitialDelay);
    ShowInterstitial();
    // Nothing follows this wait; it only keeps the routine alive for another second.
    co_await platform::waitSeconds(kInterstitialTail);
}

void SceneManagerScriptLondon::ShowInterstitial() {
    if (ADSS) ADSS->ShowInterstitial();
}
