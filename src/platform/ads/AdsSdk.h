// The mobile ads SDK as the game sees it: banner, interstitial, the one shared rewarded-video
// object and the request builder. Every event is delivered on the main thread in a later frame,
// never inside the call that caused it; implementations queue them (CallbackQueue).
#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform::ads {

enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

// Everything an ad object can report. Banners and interstitials never report Started or Rewarded.
enum class AdEvent { Loaded, FailedToLoad, Opening, Started, Closed, Rewarded, LeavingApplication };

struct Reward {
    int amount = 0;
    std::string type;
};

// The events every ad kind has. Subscribers are components (their handlers are skipped once the
// component is gone) and unsubscribe when they drop the ad.
class AdEvents : public Object {
public:
    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;  // the network's message
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;

    // Raises the event's handlers, unless the ad was destroyed. Only the SDK's delivery queue
    // calls this.
    virtual void deliver(AdEvent event, const std::string& message = {}, const Reward& reward = {});
    bool destroyed() const { return destroyed_; }

protected:
    void markDestroyed() { destroyed_ = true; }

private:
    bool destroyed_ = false;
};

class BannerView : public AdEvents {
public:
    virtual void loadAd(const AdRequest& request) = 0;
    // Takes the banner off the screen for good; it reports nothing afterwards.
    virtual void destroy() = 0;
};

class InterstitialAd : public AdEvents {
public:
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows a loaded interstitial once; does nothing when none is loaded.
    virtual void show() = 0;
    virtual void destroy() = 0;
};

class RewardBasedVideoAd : public AdEvents {
public:
    Event<> OnAdStarted;
    Event<const Reward&> OnAdRewarded;

    virtual void loadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    void deliver(AdEvent event, const std::string& message = {}, const Reward& reward = {}) override;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    // The single rewarded-video object every caller shares; it lives as long as the SDK.
    virtual RewardBasedVideoAd& rewardBasedVideo() = 0;
};

}  // namespace platform::ads
