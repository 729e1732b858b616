// The ad manager's start-up, cadence, SDK handlers and back-off reloads.
#include "ads/GoogleAdManager.h"

#include "ads/AdsConfig.h"
#include "ads/FullScreenAdHold.h"
#include "ads/InterstitialCadence.h"
#include "platform/ads/AdsBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Lookup.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

using platform::log::info;

// Runs three ad kinds on one pattern: onStart creates or fetches the ad, subscribes its handlers
// and loads it; a failure or a close only schedules a reload in that kind's back-off, and onFrame
// loads again when it is due. Full-screen kinds also report opening and closing to the clock hold.
// Rewards from the SDK's video and from AdsVeyra meet in OnActionVideoRewarded, which the game
// listens to.
GoogleAdManager::GoogleAdManager() : request(platform::ads::AdRequest::Builder().build()) {
    const AdsConfig config = loadAdsConfig();
    appId = config.googleAdManager.appId;
    banneradUnitId = config.googleAdManager.bannerAdUnitId;
    interstitialadUnitId = config.googleAdManager.interstitialAdUnitId;
    rewardadUnitId = config.googleAdManager.rewardedAdUnitId;
}

void GoogleAdManager::onCreate() {
    veyraads = platform::findComponent<AdsVeyra>();
    platform::keepAcrossLoads(entity());
}

// The event is static and can outlive this component, so onDisable has to undo this subscription.
// While the manager is disabled, a finished vendor video is not passed on.
void GoogleAdManager::onEnable() {
    AdsVeyra::OnActionVideoFinished.subscribe(this, &GoogleAdManager::HandleVendorVideoFinished);
}

void GoogleAdManager::onDisable() {
    AdsVeyra::OnActionVideoFinished.unsubscribe(this, &GoogleAdManager::HandleVendorVideoFinished);
}

void GoogleAdManager::onStart() {
    platform::ads::AdsSdk* sdk = platform::ads::findAdsSdk();
    if (!sdk) {
        platform::log::warning("no ads SDK: banner, interstitials and the SDK's rewarded video are off");
        return;
    }
    sdk->initialize(appId);
    rewardBasedVideo = platform::Ref<platform::ads::RewardBasedVideoAd>(sdk->rewardBasedVideo());
    // Handlers are attached before the first load so that its outcome cannot be missed.
    InitilizecallBacksForVideoAds();
    RequestRewardBasedVideo();
    // Placed after the rewarded video's set-up, so adsFree leaves that ad loading and stops just
    // the banner and the interstitial.
    if (adsFree) return;
    RequestBanner();
    RequestInterstitial();
}

void GoogleAdManager::onFrame() {
    const double now = platform::Time::realNow();
    // The existing view is loaded again instead of being replaced, which keeps the handlers
    // subscribed in RequestBanner. The time comes from realNow, the same clock the handlers
    // schedule with.
    if (bannerReload_.takeDue(now) && bannerView) bannerView->loadAd(request);
    if (interstitialReload_.takeDue(now) && interstitial) interstitial->loadAd(request);
    if (videoReload_.takeDue(now)) RequestRewardBasedVideo();
}

void GoogleAdManager::onDestroy() {
    // The video ad is held by a Ref, not owned, and may outlive this component, so its handlers
    // must come off here. The banner and interstitial are owned and take their events with them.
    subscribeVideo(false);
    if (interstitial) interstitial->destroy();
    if (bannerView) bannerView->destroy();
    interstitial.reset();
    bannerView.reset();
}

void GoogleAdManager::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->loadAd(request, rewardadUnitId);
}

void GoogleAdManager::RequestBanner() {
    platform::ads::AdsSdk* sdk = platform::ads::findAdsSdk();
    if (!sdk) return;
    bannerView =
        sdk->createBanner(banneradUnitId, platform::ads::AdSize::SmartBanner, platform::ads::AdPosition::Bottom);
    bannerView->OnAdLoaded.subscribe(this, &GoogleAdManager::HandleAdLoaded);
    bannerView->OnAdFailedToLoad.subscribe(this, &GoogleAdManager::HandleAdFailedToLoad);
    bannerView->OnAdOpening.subscribe(this, &GoogleAdManager::HandleAdOpened);
    bannerView->OnAdClosed.subscribe(this, &GoogleAdManager::HandleAdClosed);
    bannerView->OnAdLeavingApplication.subscribe(this, &GoogleAdManager::HandleAdLeftApplication);
    bannerView->loadAd(request);
}

void GoogleAdManager::RequestInterstitial() {
    platform::ads::AdsSdk* sdk = platform::ads::findAdsSdk();
    if (!sdk) return;
    interstitial = sdk->createInterstitial(interstitialadUnitId);
    interstitial->OnAdLoaded.subscribe(this, &GoogleAdManager::HandleOnInterstitialAdLoaded);
    interstitial->OnAdFailedToLoad.subscribe(this, &GoogleAdManager::HandleOnInterstitialAdFailedToLoad);
    interstitial->OnAdOpening.subscribe(this, &GoogleAdManager::HandleOnInterstitialAdOpened);
    interstitial->OnAdClosed.subscribe(this, &GoogleAdManager::HandleOnInterstitialAdClosed);
    interstitial->OnAdLeavingApplication.subscribe(this, &GoogleAdManager::HandleOnInterstitialAdLeavingApplication);
    interstitial->loadAd(request);
}

void GoogleAdManager::InitilizecallBacksForVideoAds() { subscribeVideo(true); }

void GoogleAdManager::subscribeVideo(bool subscribe) {
    if (!rewardBasedVideo) return;
    platform::ads::RewardBasedVideoAd& v = *rewardBasedVideo;
    // One list serves both directions, so whatever is attached is also detached. The parameters
    // are auto because the events differ in what they pass: a message, a reward or nothing.
    const auto wire = [&](auto& event, auto handler) {
        if (subscribe)
            event.subscribe(this, handler);
        else
            event.unsubscribe(this, handler);
    };
    wire(v.OnAdLoaded, &GoogleAdManager::HandleRewardBasedVideoLoaded);
    wire(v.OnAdFailedToLoad, &GoogleAdManager::HandleRewardBasedVideoFailedToLoad);
    wire(v.OnAdOpening, &GoogleAdManager::HandleRewardBasedVideoOpened);
    wire(v.OnAdStarted, &GoogleAdManager::HandleRewardBasedVideoStarted);
    wire(v.OnAdClosed, &GoogleAdManager::HandleRewardBasedVideoClosed);
    wire(v.OnAdRewarded, &GoogleAdManager::HandleRewardBasedVideoRewarded);
    wire(v.OnAdLeavingApplication, &GoogleAdManager::HandleRewardBasedVideoLeftApplication);
}

void GoogleAdManager::ShowInterstitial() {
    if (adsFree) return;
    if (onInterstitialCadence(adCounter, adHandler)) {
        if (interstitial && interstitial->isLoaded())
            interstitial->show();
        else
            info("Interstitial is not ready yet");
    }
    // Counts each call that gets past adsFree, shown or not, so an interstitial that was not ready
    // on its turn waits for the next turn. Starting from 0, the first three calls test 0, 1 and 2.
    ++adCounter;
}

// Shows AdsVeyra's video, not the SDK's rewardBasedVideo. The lookup is repeated while the Ref is
// empty; if there is still no AdsVeyra, the call does nothing.
void GoogleAdManager::ShowRewardBasedVideo() {
    if (!veyraads) veyraads = platform::findComponent<AdsVeyra>();
    if (veyraads) veyraads->ShowRewardedAd();
}

void GoogleAdManager::HandleVendorVideoFinished() {
    // Runs inside the save action that HandleShowResult holds open, so what listeners write is
    // kept with its key. OnActionGotCoins is not raised on this path.
    if (OnActionVideoRewarded.hasSubscribers()) OnActionVideoRewarded.raise();
}

// Interstitial.

void GoogleAdManager::HandleOnInterstitialAdLoaded() {
    info("HandleAdLoaded event received");
    interstitialReload_.succeeded();
}

void GoogleAdManager::HandleOnInterstitialAdFailedToLoad(const std::string& message) {
    info("HandleFailedToReceiveAd event received with message: " + message);
    // Just sets the time; the load itself waits for onFrame.
    interstitialReload_.schedule(platform::Time::realNow());
}

void GoogleAdManager::HandleOnInterstitialAdOpened() {
    info("HandleAdOpened event received");
    reportCovering(*this, FullScreenAdHold::Ad::Interstitial, true);
}

void GoogleAdManager::HandleOnInterstitialAdClosed() {
    info("HandleAdClosed event received");
    reportCovering(*this, FullScreenAdHold::Ad::Interstitial, false);
    // An interstitial is used up once shown, so its close asks for a new load through the same
    // back-off as a failure.
    interstitialReload_.schedule(platform::Time::realNow());
}

void GoogleAdManager::HandleOnInterstitialAdLeavingApplication() { info("HandleAdLeavingApplication event received"); }

// Rewarded video.

void GoogleAdManager::HandleRewardBasedVideoLoaded() {
    info("HandleRewardBasedVideoLoaded event received");
    videoReload_.succeeded();
    // Listeners run before the key is written, so one that reads it here may still find the 0 left
    // by the last reward.
    if (OnActionVideoLoaded.hasSubscribers()) OnActionVideoLoaded.raise();
    save::writeInt(save::kActivateGarageVideoButtons, 1);
}

void GoogleAdManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    videoReload_.schedule(platform::Time::realNow());
}

void GoogleAdManager::HandleRewardBasedVideoOpened() {
    info("HandleRewardBasedVideoOpened event received");
    reportCovering(*this, FullScreenAdHold::Ad::SdkVideo, true);
}

void GoogleAdManager::HandleRewardBasedVideoStarted() { info("HandleRewardBasedVideoStarted event received"); }

void GoogleAdManager::HandleRewardBasedVideoClosed() {
    info("HandleRewardBasedVideoClosed event received");
    reportCovering(*this, FullScreenAdHold::Ad::SdkVideo, false);
    videoReload_.schedule(platform::Time::realNow());
}

void GoogleAdManager::HandleRewardBasedVideoRewarded(const platform::ads::Reward& reward) {
    info("HandleRewardBasedVideoRewarded event received for " + std::to_string(reward.amount) + " " + reward.type);
    const auto granted = save::oneAction();  // what the reward grants, with its key
    videoReload_.schedule(platform::Time::realNow());
    // Listeners get 100 whatever amount the SDK's reward names; that amount goes to the log alone.
    if (OnActionGotCoins.hasSubscribers()) OnActionGotCoins.raise(kCoinsPerReward);
    if (OnActionVideoRewarded.hasSubscribers()) OnActionVideoRewarded.raise();
    // Written after the events, so it replaces a value a listener may have set. The key is 1 after
    // a load, 0 after the reward, and 1 again once the next video has loaded.
    save::writeInt(save::kActivateGarageVideoButtons, 0);
}

void GoogleAdManager::HandleRewardBasedVideoLeftApplication() {
    info("HandleRewardBasedVideoLeftApplication event received");
}

// Banner.

void GoogleAdManager::HandleAdLoaded() {
    info("Banner HandleAdLoaded event received");
    bannerReload_.succeeded();
}

void GoogleAdManager::HandleAdFailedToLoad(const std::string& message) {
    info("Banner HandleFailedToReceiveAd event received with message: " + message);
    bannerReload_.schedule(platform::Time::realNow());
}

// Banner handlers do not report covering, so an opened banner does not hold the clock.
void GoogleAdManager::HandleAdOpened() { info("Banner HandleAdOpened event received"); }

void GoogleAdManager::HandleAdClosed() {
    info("Banner HandleAdClosed event received");
    bannerReload_.schedule(platform::Time::realNow());
}

void GoogleAdManager::HandleAdLeftApplication() { info("Banner HandleAdLeftApplication event received"); }
