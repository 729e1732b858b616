// The second manager's start-up, requests, cadence with its log lines, and handlers.
#include "ads/AdManagerScript.h"

#include "ads/AdsConfig.h"
#include "ads/InterstitialCadence.h"
#include "platform/ads/AdsBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"

using platform::ads::AdRequest;
using platform::log::info;

// Runs a banner and an interstitial from start to destruction and listens to the SDK's shared
// rewarded video. Start-up initialises the SDK, hooks up the video and sends the first two loads,
// each with a freshly built request. Later loads go through two back-off timers: event handlers
// set them and onFrame polls them, so a replacement ad is made from the frame loop and not inside
// the event of the ad it replaces. The banner and interstitial belong to this component, while the
// video object belongs to the SDK.
AdManagerScript::AdManagerScript() {
    const AdsConfig config = loadAdsConfig();
    appId = config.adManagerScript.appId;
    bannerAdUnitId = config.adManagerScript.bannerAdUnitId;
    interstitialAdUnitId = config.adManagerScript.interstitialAdUnitId;
    testDeviceId = config.adManagerScript.testDeviceId;
}

void AdManagerScript::onCreate() { platform::keepAcrossLoads(entity()); }

// An ads-free start returns before the SDK is touched, so no ad is requested and rewardBasedVideo
// stays empty. The order below matters: the SDK is initialised with the app id before the video is
// fetched or an ad is created.
void AdManagerScript::onStart() {
    if (adsFree) return;
    platform::ads::AdsSdk* sdk = platform::ads::findAdsSdk();
    if (!sdk) {
        platform::log::warning("no ads SDK: the second ad manager is off");
        return;
    }
    sdk->initialize(appId);
    rewardBasedVideo = platform::Ref<platform::ads::RewardBasedVideoAd>(sdk->rewardBasedVideo());
    subscribeVideo(true);
    RequestInterstitial();
    RequestBanner();
}

// The handlers schedule with the same real-time clock that is read here, so due times and now can
// be compared.
void AdManagerScript::onFrame() {
    const double now = platform::Time::realNow();
    if (bannerReload_.takeDue(now)) RequestBanner();
    if (interstitialReload_.takeDue(now)) RequestInterstitial();
}

// The video's handlers are removed first because that object is shared and can outlive this
// component; a handler left behind would be called on a dead object. The owned ads are destroyed
// before their pointers are released. Each step copes with a start that found no SDK or was
// ads-free.
void AdManagerScript::onDestroy() {
    subscribeVideo(false);
    if (interstitial) interstitial->destroy();
    if (bannerView) bannerView->destroy();
    interstitial.reset();
    bannerView.reset();
}

AdRequest AdManagerScript::CreateAdRequest() const {
    AdRequest::Builder builder;
    builder.addTestDevice(AdRequest::kTestDeviceSimulator);
    if (!testDeviceId.empty()) builder.addTestDevice(testDeviceId);  // an empty id names no device
    return builder.addKeyword(kKeyword)
        .setGender(platform::ads::Gender::Male)
        .setBirthday(kBirthday)
        .tagForChildDirectedTreatment(false)
        .addExtra(kBackgroundExtraKey, kBackgroundExtraValue)
        .build();
}

// The SDK is looked up first, so without one the present interstitial is left alone. Otherwise the
// old ad is destroyed before a new one takes its place, and the handlers must be subscribed again
// because they were attached to the old object.
void AdManagerScript::RequestInterstitial() {
    platform::ads::AdsSdk* sdk = platform::ads::findAdsSdk();
    if (!sdk) return;
    if (interstitial) interstitial->destroy();
    interstitial = sdk->createInterstitial(interstitialAdUnitId);
    interstitial->OnAdLoaded.subscribe(this, &AdManagerScript::HandleInterstitialLoaded);
    interstitial->OnAdFailedToLoad.subscribe(this, &AdManagerScript::HandleInterstitialFailedToLoad);
    interstitial->OnAdOpening.subscribe(this, &AdManagerScript::HandleInterstitialOpened);
    interstitial->OnAdClosed.subscribe(this, &AdManagerScript::HandleInterstitialClosed);
    interstitial->OnAdLeavingApplication.subscribe(this, &AdManagerScript::HandleInterstitialLeftApplication);
    // Loading comes after the subscriptions, so an outcome reported during the call still reaches
    // the handlers.
    interstitial->loadAd(CreateAdRequest());
    info("Enter");
}

// Works as RequestInterstitial does, for a banner at the bottom of the screen. onStart makes the
// first one and onFrame the later ones, after a failed load or a close.
void AdManagerScript::RequestBanner() {
    platform::ads::AdsSdk* sdk = platform::ads::findAdsSdk();
    if (!sdk) return;
    if (bannerView) bannerView->destroy();
    bannerView =
        sdk->createBanner(bannerAdUnitId, platform::ads::AdSize::SmartBanner, platform::ads::AdPosition::Bottom);
    bannerView->OnAdLoaded.subscribe(this, &AdManagerScript::HandleAdLoaded);
    bannerView->OnAdFailedToLoad.subscribe(this, &AdManagerScript::HandleAdFailedToLoad);
    bannerView->OnAdOpening.subscribe(this, &AdManagerScript::HandleAdOpened);
    bannerView->OnAdClosed.subscribe(this, &AdManagerScript::HandleAdClosed);
    bannerView->OnAdLeavingApplication.subscribe(this, &AdManagerScript::HandleAdLeftApplication);
    bannerView->loadAd(CreateAdRequest());
}

// One list serves both subscribing and unsubscribing, so the two cannot drift apart; a new event
// needs one line here. Without a video object the call does nothing.
void AdManagerScript::subscribeVideo(bool subscribe) {
    if (!rewardBasedVideo) return;
    platform::ads::RewardBasedVideoAd& v = *rewardBasedVideo;
    // Generic parameters are needed because the handlers take different arguments: none, a message
    // or a reward.
    const auto wire = [&](auto& event, auto handler) {
        if (subscribe)
            event.subscribe(this, handler);
        else
            event.unsubscribe(this, handler);
    };
    wire(v.OnAdLoaded, &AdManagerScript::HandleRewardBasedVideoLoaded);
    wire(v.OnAdFailedToLoad, &AdManagerScript::HandleRewardBasedVideoFailedToLoad);
    wire(v.OnAdOpening, &AdManagerScript::HandleRewardBasedVideoOpened);
    wire(v.OnAdStarted, &AdManagerScript::HandleRewardBasedVideoStarted);
    wire(v.OnAdClosed, &AdManagerScript::HandleRewardBasedVideoClosed);
    wire(v.OnAdRewarded, &AdManagerScript::HandleRewardBasedVideoRewarded);
    wire(v.OnAdLeavingApplication, &AdManagerScript::HandleRewardBasedVideoLeftApplication);
}

void AdManagerScript::ShowInterstitial() {
    if (adsFree) return;
    info("After not adsfree");
    if (onInterstitialCadence(adCounter, adHandler)) {
        info("After comparison");
        if (interstitial && interstitial->isLoaded()) {
            info("Before show");
            interstitial->show();
            info("After show");
        } else {
            info("Interstitial is not ready yet");
        }
    }
    // The count rises on every call that is not ads-free, also when a due ad was not loaded, so a
    // missed turn still uses up its place in the cadence.
    ++adCounter;
}

void AdManagerScript::ShowRewardBasedVideo() {
    // Before start (or when started ads-free) it still asks the SDK's shared object.
    platform::ads::RewardBasedVideoAd* video = rewardBasedVideo.get();
    // The object found here is not stored, so the member stays empty and this lookup hooks none of
    // the handlers to it.
    if (!video)
        if (platform::ads::AdsSdk* sdk = platform::ads::findAdsSdk()) video = &sdk->rewardBasedVideo();
    if (video && video->isLoaded())
        video->show();
    else
        info("Reward based video ad is not ready yet");
}

// Banner.

void AdManagerScript::HandleAdLoaded() {
    info("Banner HandleAdLoaded event received");
    bannerReload_.succeeded();
}

void AdManagerScript::HandleAdFailedToLoad(const std::string& message) {
    info("Banner HandleFailedToReceiveAd event received with message: " + message);
    // RequestBanner is not called here since it would destroy the banner whose event is being
    // handled. onFrame calls it once the reload is due.
    bannerReload_.schedule(platform::Time::realNow());
}

void AdManagerScript::HandleAdOpened() { info("Banner HandleAdOpened event received"); }

void AdManagerScript::HandleAdClosed() {
    info("Banner HandleAdClosed event received");
    bannerReload_.schedule(platform::Time::realNow());
}

void AdManagerScript::HandleAdLeftApplication() { info("Banner HandleAdLeftApplication event received"); }

// Interstitial.

void AdManagerScript::HandleInterstitialLoaded() {
    info("HandleInterstitialLoaded event received");
    interstitialReload_.succeeded();
}

void AdManagerScript::HandleInterstitialFailedToLoad(const std::string& message) {
    info("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdManagerScript::HandleInterstitialOpened() { info("HandleInterstitialOpened event received"); }

void AdManagerScript::HandleInterstitialClosed() {
    info("HandleInterstitialClosed event received");
    interstitialReload_.schedule(platform::Time::realNow());
}

void AdManagerScript::HandleInterstitialLeftApplication() { info("HandleInterstitialLeftApplication event received"); }

// Rewarded video: logged only.

void AdManagerScript::HandleRewardBasedVideoLoaded() { info("HandleRewardBasedVideoLoaded event received"); }

void AdManagerScript::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdManagerScript::HandleRewardBasedVideoOpened() { info("HandleRewardBasedVideoOpened event received"); }

void AdManagerScript::HandleRewardBasedVideoStarted() { info("HandleRewardBasedVideoStarted event received"); }

void AdManagerScript::HandleRewardBasedVideoClosed() { info("HandleRewardBasedVideoClosed event received"); }

void AdManagerScript::HandleRewardBasedVideoRewarded(const platform::ads::Reward& reward) {
    info("HandleRewardBasedVideoRewarded event received for " + std::to_string(reward.amount) + " " + reward.type);
}

void AdManagerScript::HandleRewardBasedVideoLeftApplication() {
    info("HandleRewardBasedVideoLeftApplication event received");
}
