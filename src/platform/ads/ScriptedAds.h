// A scripted ads backend for tests: it records every call and reports only what the test tells it
// to, delivered at the next frame like the real network. It never decides an outcome by itself.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdsBackend.h"
#include "platform/ads/CallbackQueue.h"

namespace platform::ads {

class ScriptedAds : public AdsBackend {
public:
    class Banner : public BannerView {
    public:
        Banner(ScriptedAds& owner, std::string unitId, AdSize size, AdPosition position)
            : adUnitId(std::move(unitId)), size(size), position(position), owner_(owner) {}
        void loadAd(const AdRequest& request) override;
        void destroy() override;
        const std::string adUnitId;
        const AdSize size;
        const AdPosition position;
        std::vector<AdRequest> loads;

    private:
        ScriptedAds& owner_;
    };

    class Interstitial : public InterstitialAd {
    public:
        Interstitial(ScriptedAds& owner, std::string unitId) : adUnitId(std::move(unitId)), owner_(owner) {}
        void loadAd(const AdRequest& request) override;
        bool isLoaded() const override { return loaded; }
        void show() override;
        void destroy() override;
        void deliver(AdEvent event, const std::string& message = {}, const Reward& reward = {}) override;
        const std::string adUnitId;
        std::vector<AdRequest> loads;
        int shows = 0;
        bool loaded = false;  // set by a delivered Loaded or by the test; show() leaves it alone

    private:
        ScriptedAds& owner_;
    };

    class Video : public RewardBasedVideoAd {
    public:
        explicit Video(ScriptedAds& owner) : owner_(owner) {}
        void loadAd(const AdRequest& request, const std::string& adUnitId) override;
        bool isLoaded() const override { return loaded; }
        void show() override;
        void deliver(AdEvent event, const std::string& message = {}, const Reward& reward = {}) override;
        std::vector<std::pair<AdRequest, std::string>> loads;  // request, ad unit id
        int shows = 0;
        bool loaded = false;

    private:
        ScriptedAds& owner_;
    };

    AdsSdk& sdk() override { return sdk_; }
    VendorVideoService& vendorService() override { return vendor_; }
    void processInput() override { queue_.deliver(); }

    // The test's side. Reports go out at the next frame.
    void report(AdEvents& ad, AdEvent event, std::string message = {}, Reward reward = {}) {
        queue_.postEvent(ad, event, std::move(message), std::move(reward));
    }
    void setVendorReady(bool ready) { vendorReady_ = ready; }
    // Answers the oldest vendor show that still waits for its result, at the next frame.
    void finishShow(ShowResult result);
    // Tells the oldest vendor show's earned callback, at the next frame, as a video played to
    // its end does before its close.
    void earnShow();

    // Every call, in order: "initialize", "createBanner", "banner.loadAd", "banner.destroy",
    // "createInterstitial", "interstitial.loadAd", "interstitial.show", "interstitial.destroy",
    // "video.loadAd", "video.show", "vendor.initialize", "vendor.isReady", "vendor.show".
    std::vector<std::string> calls;
    std::size_t count(const std::string& call) const {
        return std::size_t(std::count(calls.begin(), calls.end(), call));
    }
    std::vector<std::string> appIds;
    std::vector<std::string> vendorGameIds;
    std::vector<std::string> vendorPlacements;  // as asked by isReady and show
    std::vector<Ref<Banner>> banners;           // every banner created; empty once freed
    std::vector<Ref<Interstitial>> interstitials;
    Video& video() { return *video_; }
    std::size_t pendingShows() const { return pendingShows_.size(); }

private:
    class Sdk : public AdsSdk {
    public:
        explicit Sdk(ScriptedAds& owner) : owner_(owner) {}
        void initialize(const std::string& appId) override;
        std::unique_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
        std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
        RewardBasedVideoAd& rewardBasedVideo() override { return *owner_.video_; }

    private:
        ScriptedAds& owner_;
    };
    class Vendor : public VendorVideoService {
    public:
        explicit Vendor(ScriptedAds& owner) : owner_(owner) {}
        void initialize(const std::string& gameId) override;
        bool isReady(const std::string& placementId) const override;
        void show(const std::string& placementId, ShowOptions options) override;

    private:
        ScriptedAds& owner_;
    };

    CallbackQueue queue_;
    Sdk sdk_{*this};
    Vendor vendor_{*this};
    std::unique_ptr<Video> video_ = std::make_unique<Video>(*this);
    bool vendorReady_ = false;
    std::deque<ShowOptions> pendingShows_;
};

}  // namespace platform::ads
