// A second, self-contained ads SDK manager with its own identifiers, a targeted request built for
// every load and diagnostic log lines, for a scene that wants its own ad units: dropped into a
// scene it starts by itself, so the game's scenes, which use GoogleAdManager, never call it and
// its tests keep it ready. It frees its previous banner or interstitial before making a new one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/ReloadBackoff.h"
#include "platform/ads/AdsSdk.h"
#include "platform/core/Component.h"

class AdManagerScript : public platform::Component {
public:
    static constexpr const char* kKeyword = "game";
    static constexpr platform::ads::Date kBirthday{1985, 1, 1};
    static constexpr const char* kBackgroundExtraKey = "color_bg";
    static constexpr const char* kBackgroundExtraValue = "9B30FF00";

    AdManagerScript();

    std::unique_ptr<platform::ads::BannerView> bannerView;
    std::unique_ptr<platform::ads::InterstitialAd> interstitial;
    platform::Ref<platform::ads::RewardBasedVideoAd> rewardBasedVideo;
    std::int32_t adCounter = 0;
    std::int32_t adHandler = 3;  // set in the scene; below 1 counts as 1
    bool adsFree = false;        // set only by AdsFree()

    // From the config file; never logged.
    std::string appId;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string testDeviceId;  // a 32-digit hexadecimal device hash

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    void ShowInterstitial();
    void AdsFree() { adsFree = true; }
    void ShowRewardBasedVideo();
    void RequestBanner();

    // The request every load carries, built anew each time.
    platform::ads::AdRequest CreateAdRequest() const;

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(const platform::ads::Reward& reward);
    void HandleRewardBasedVideoLeftApplication();

    const ReloadBackoff& bannerBackoff() const { return bannerReload_; }
    const ReloadBackoff& interstitialBackoff() const { return interstitialReload_; }

private:
    void RequestInterstitial();
    void subscribeVideo(bool subscribe);

    ReloadBackoff bannerReload_, interstitialReload_;
};
