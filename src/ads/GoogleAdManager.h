// The game's ad manager, on the "ADS" object kept for the whole run: a banner from the start,
// interstitials on every adHandler-th request, the SDK's rewarded video kept loaded and
// announced, and rewarded-video requests passed to AdsVeyra. It never reloads at once after a
// failure or a close; reloads wait on a back-off.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/AdsVeyra.h"
#include "ads/ReloadBackoff.h"
#include "platform/ads/AdsSdk.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class GoogleAdManager : public platform::Component {
public:
    static constexpr int kCoinsPerReward = 100;

    GoogleAdManager();

    platform::Ref<AdsVeyra> veyraads;

    using ActionVideoRewarded = void();
    static inline platform::Event<> OnActionVideoRewarded;

    std::int32_t adCounter = 0;
    std::int32_t adHandler = 3;  // set in the scene; below 1 counts as 1
    bool adsFree = false;        // set in the scene; turns off the banner and interstitials

    using ActionVideoLoaded = void();
    static inline platform::Event<> OnActionVideoLoaded;
    using ActionGotCoins = void(std::int32_t amount);
    static inline platform::Event<std::int32_t> OnActionGotCoins;

    std::unique_ptr<platform::ads::BannerView> bannerView;
    std::unique_ptr<platform::ads::InterstitialAd> interstitial;
    platform::Ref<platform::ads::RewardBasedVideoAd> rewardBasedVideo;
    platform::ads::AdRequest request;  // no targeting; used for every load

    // From the config file; never logged.
    std::string appId;
    std::string banneradUnitId;
    std::string interstitialadUnitId;
    std::string rewardadUnitId;

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onFrame() override;
    void onDisable() override;
    void onDestroy() override;

    void ShowInterstitial();
    void ShowRewardBasedVideo();
    void InitilizecallBacksForVideoAds();

    void HandleOnInterstitialAdLoaded();
    void HandleOnInterstitialAdFailedToLoad(const std::string& message);
    void HandleOnInterstitialAdOpened();
    void HandleOnInterstitialAdClosed();
    void HandleOnInterstitialAdLeavingApplication();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(const platform::ads::Reward& reward);
    void HandleRewardBasedVideoLeftApplication();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

    // A finished vendor video reaches the game as a reward too.
    void HandleVendorVideoFinished();

    // Waits before the next reload of each ad kind (for tests and diagnostics).
    const ReloadBackoff& bannerBackoff() const { return bannerReload_; }
    const ReloadBackoff& interstitialBackoff() const { return interstitialReload_; }
    const ReloadBackoff& videoBackoff() const { return videoReload_; }

private:
    void RequestRewardBasedVideo();
    void RequestBanner();
    void RequestInterstitial();
    void subscribeVideo(bool subscribe);

    ReloadBackoff bannerReload_, interstitialReload_, videoReload_;
};
