// The offline network's ads, its timers and its screens.
#include "platform/ads/OfflineAdNetwork.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace platform::ads {
namespace {
double realNow() { return Engine::current().clock().realNow(); }
}  // namespace

// loadAd only starts a timer. answerLoads later fills in the content, and refreshBanner decides
// which banner gets the strip.
class OfflineAdNetwork::Banner : public BannerView {
public:
    Banner(OfflineAdNetwork& network, AdPosition position) : network_(network), position(position) {}
    void loadAd(const AdRequest&) override {
        if (!destroyed()) network_.startLoad(load);
    }
    void destroy() override {
        markDestroyed();
        // A cancelled load is not answered, so a destroyed banner uses up neither a random draw
        // nor a house ad.
        load.pending = false;
        // Must follow markDestroyed, because refreshBanner passes over destroyed banners. An older
        // filled banner takes the strip within this call, or the strip is hidden.
        network_.refreshBanner();
    }
    OfflineAdNetwork& network_;
    const AdPosition position;
    Load load;
    // A failed reload leaves this set, so the banner goes on showing its previous ad.
    const HouseAd* content = nullptr;  // what it shows once filled
};

class OfflineAdNetwork::Interstitial : public InterstitialAd {
public:
    explicit Interstitial(OfflineAdNetwork& network) : network_(network) {}
    void loadAd(const AdRequest&) override {
        // An interstitial on screen takes no new load. Otherwise a repeated call restarts the
        // wait, even when a load is already pending.
        if (!destroyed() && network_.showing_.get() != this) network_.startLoad(load);
    }
    bool isLoaded() const override { return loaded && !destroyed(); }
    void show() override {
        if (!network_.mayShow(isLoaded(), "interstitial")) return;
        // One load pays for one show; the caller must load again before the next.
        loaded = false;
        network_.showing_ = Ref<Interstitial>(this);
        network_.screens_.showInterstitial(*content);
        network_.queue_.postEvent(*this, AdEvent::Opening);
    }
    void destroy() override {
        markDestroyed();
        load.pending = false;
        // Destroying the ad on screen also frees the full-screen slot. No Closed event is queued
        // on this path.
        if (network_.showing_.get() == this) {
            network_.screens_.hideInterstitial();
            network_.showing_.reset();
        }
    }
    OfflineAdNetwork& network_;
    Load load;
    bool loaded = false;
    const HouseAd* content = nullptr;
};

class OfflineAdNetwork::Video : public RewardBasedVideoAd {
public:
    explicit Video(OfflineAdNetwork& network) : network_(network) {}
    void loadAd(const AdRequest&, const std::string&) override {
        // A repeated call keeps the first due time, unlike the other two kinds. With a latency of
        // 1 s, calls at 0 and 0.6 s are answered from 1 s here, but from 1.6 s for a banner.
        if (!load.pending) network_.startLoad(load);  // one load at a time
    }
    bool isLoaded() const override { return loaded; }
    void show() override {
        if (!network_.mayShow(loaded, "rewarded video")) return;
        loaded = false;
        network_.startVideo(false, {});
        network_.queue_.postEvent(*this, AdEvent::Opening);
        network_.queue_.postEvent(*this, AdEvent::Started);
    }
    OfflineAdNetwork& network_;
    Load load;
    bool loaded = false;
};

class OfflineAdNetwork::Sdk : public AdsSdk {
public:
    explicit Sdk(OfflineAdNetwork& network) : network_(network) {}
    void initialize(const std::string&) override { initialized = true; }
    std::unique_ptr<BannerView> createBanner(const std::string&, AdSize, AdPosition position) override {
        auto banner = std::make_unique<Banner>(network_, position);
        // The caller owns the banner and the network keeps just a Ref, which answerLoads removes
        // once the banner is gone. The order of creation matters to refreshBanner.
        network_.banners_.emplace_back(banner.get());
        return banner;
    }
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string&) override {
        auto ad = std::make_unique<Interstitial>(network_);
        network_.interstitials_.emplace_back(ad.get());
        return ad;
    }
    RewardBasedVideoAd& rewardBasedVideo() override { return *network_.rewardedVideo_; }
    OfflineAdNetwork& network_;
    bool initialized = false;
};

// This service loads by itself: initialize starts the first load, answerLoads retries failed ones
// and endVideo starts the next. One ready flag serves all known placements.
class OfflineAdNetwork::Vendor : public VendorVideoService {
public:
    explicit Vendor(OfflineAdNetwork& network) : network_(network) {}
    void initialize(const std::string&) override {
        initialized = true;
        if (!ready && !load.pending) network_.startLoad(load);
    }
    bool isReady(const std::string& placementId) const override {
        const auto known = [&](const char* p) { return placementId == p; };
        return initialized && ready && std::any_of(std::begin(kPlacements), std::end(kPlacements), known);
    }
    void show(const std::string& placementId, ShowOptions options) override {
        if (!isReady(placementId) || network_.fullScreenBusy()) {
            // A refusal is also reported through the queue, so the caller's callback does not run
            // inside show.
            network_.postResult(std::move(options.resultCallback), ShowResult::Failed);
            return;
        }
        ready = false;
        network_.startVideo(true, std::move(options));
    }
    OfflineAdNetwork& network_;
    Load load;
    bool initialized = false;
    bool ready = false;
};

// Only the ads member is moved from, so houseAds.look is still intact for screens_. The screens
// read houseAds_.front(), so houseAds_ has to be initialised before them.
OfflineAdNetwork::OfflineAdNetwork(HouseAdContent houseAds, OfflineAdSettings settings)
    : houseAds_(std::move(houseAds.ads)),
      screens_({[this] { closeInterstitial(); }, [this] { skipVideo(); }, [this] { closeVideo(); }}, houseAds.look,
               houseAds_.empty() ? HouseAd{} : houseAds_.front()),
      sdk_(std::make_unique<Sdk>(*this)),
      vendor_(std::make_unique<Vendor>(*this)),
      rewardedVideo_(std::make_unique<Video>(*this)) {
    configure(std::move(settings));
}

// Defined here because the nested classes held by unique_ptr are complete only in this file.
OfflineAdNetwork::~OfflineAdNetwork() = default;

void OfflineAdNetwork::configure(OfflineAdSettings settings) {
    settings.latencySeconds = std::max(0.0, settings.latencySeconds);
    settings.failureRate = std::clamp(settings.failureRate, 0.0, 1.0);
    settings.fillRate = std::clamp(settings.fillRate, 0.0, 1.0);
    // Kept above zero because it is also the total that the progress display receives.
    settings.videoSeconds = std::max(0.01, settings.videoSeconds);
    settings.vendorRetrySeconds = std::max(0.0, settings.vendorRetrySeconds);
    settings_ = std::move(settings);
}

AdsSdk& OfflineAdNetwork::sdk() { return *sdk_; }
VendorVideoService& OfflineAdNetwork::vendorService() { return *vendor_; }

void OfflineAdNetwork::startLoad(Load& load) const {
    load.pending = true;
    load.dueAt = realNow() + settings_.latencySeconds;
}

bool OfflineAdNetwork::due(const Load& load) const { return load.pending && realNow() >= load.dueAt; }

// Returns an empty string for a filled request, otherwise the failure message. The fill rate
// applies only to requests that did not fail: a failure rate of 0.1 and a fill rate of 0.5 give
// 10% errors, 45% no fill and 45% ads.
std::string OfflineAdNetwork::rollOutcome() {
    // Rates of exactly 0 or 1 draw nothing, so the default network is fully predictable.
    const auto hit = [this](double rate) { return rate >= 1.0 || (rate > 0.0 && random_.value() < rate); };
    if (hit(settings_.failureRate)) return kNetworkError;
    if (!hit(settings_.fillRate)) return kNoFill;
    return {};
}

// All ad kinds draw from the same rotation: three ads come up as 0, 1, 2, 0. Callers keep the
// address, so the list must not change while ads are in use.
const HouseAd& OfflineAdNetwork::nextHouseAd() {
    static const HouseAd kBlank;
    return houseAds_.empty() ? kBlank : houseAds_[houseAdIndex_++ % houseAds_.size()];
}

bool OfflineAdNetwork::fullScreenBusy() const { return showing_ || video_.active; }

bool OfflineAdNetwork::mayShow(bool loaded, const char* kind) const {
    if (!loaded)
        log::warning(std::string(kind) + " shown before it loaded; ignored");
    else if (fullScreenBusy())
        log::warning(std::string("another ad is on screen; ") + kind + " not shown");
    return loaded && !fullScreenBusy();
}

// Delivery comes first, so a load or show made in a callback is already seen by the steps below.
// The banner comes last, so one filled this frame appears at once, a frame before its Loaded
// event. The video runs on unscaled time.
void OfflineAdNetwork::processInput() {
    queue_.deliver();
    answerLoads();
    runVideo(Engine::current().clock().unscaledDelta());
    refreshBanner();
}

void OfflineAdNetwork::answerLoads() {
    // The loops below dereference each Ref unchecked, so dead ones have to go first.
    std::erase_if(banners_, [](const Ref<Banner>& b) { return !b; });
    std::erase_if(interstitials_, [](const Ref<Interstitial>& i) { return !i; });
    for (const Ref<Banner>& ref : banners_) {
        Banner& b = *ref;
        if (!due(b.load)) continue;
        b.load.pending = false;
        const std::string failure = rollOutcome();
        if (failure.empty()) b.content = &nextHouseAd();
        if (failure.empty())
            queue_.postEvent(b, AdEvent::Loaded);
        else
            queue_.postEvent(b, AdEvent::FailedToLoad, failure);
    }
    for (const Ref<Interstitial>& ref : interstitials_) {
        Interstitial& i = *ref;
        if (!due(i.load)) continue;
        i.load.pending = false;
        const std::string failure = rollOutcome();
        // A failed reload also discards an ad that was loaded earlier and not yet shown.
        i.loaded = failure.empty();
        if (i.loaded) i.content = &nextHouseAd();
        if (i.loaded)
            queue_.postEvent(i, AdEvent::Loaded);
        else
            queue_.postEvent(i, AdEvent::FailedToLoad, failure);
    }
    Video& v = *rewardedVideo_;
    if (due(v.load)) {
        v.load.pending = false;
        const std::string failure = rollOutcome();
        v.loaded = failure.empty();
        if (v.loaded)
            queue_.postEvent(v, AdEvent::Loaded);
        else
            queue_.postEvent(v, AdEvent::FailedToLoad, failure);
    }
    Vendor& vendor = *vendor_;
    if (due(vendor.load)) {
        vendor.load.pending = false;
        vendor.ready = rollOutcome().empty();
        if (!vendor.ready) {
            // Vendor failures raise no event; the load is simply re-armed with the retry delay in
            // place of the latency.
            vendor.load.pending = true;
            vendor.load.dueAt = realNow() + settings_.vendorRetrySeconds;
        }
    }
}

void OfflineAdNetwork::refreshBanner() {
    // The newest banner that has something to show; several banners share the one strip.
    Banner* top = nullptr;
    // Newest first, since createBanner appends.
    for (auto it = banners_.rbegin(); it != banners_.rend() && !top; ++it)
        if (Banner* b = it->get(); b && !b->destroyed() && b->content) top = b;
    if (!top) {
        screens_.hideBanner();
        shownBanner_ = {};
        return;
    }
    const ShownBanner now{top->content, top->position};
    // Spares the screens a new showBanner every frame while ad and position stay the same.
    if (now == shownBanner_ && screens_.bannerShown()) return;
    screens_.showBanner(*top->content, top->position);
    shownBanner_ = now;
}

void OfflineAdNetwork::startVideo(bool vendor, ShowOptions options) {
    video_ = {true,
              vendor,
              false,
              settings_.videoSeconds,
              std::move(options.resultCallback),
              std::move(options.earnedCallback)};
    screens_.showVideo(nextHouseAd());
    screens_.setVideoProgress(video_.secondsLeft, settings_.videoSeconds);
}

// With 0.02 s left, a frame of 0.03 s gives -0.01, which is set to 0 and earns the reward. The
// earned flag then stops further calls, so it is granted once, and the screen stays until
// closeVideo.
void OfflineAdNetwork::runVideo(double seconds) {
    if (!video_.active || video_.earned) return;
    video_.secondsLeft -= seconds;
    if (video_.secondsLeft > 0.0) {
        screens_.setVideoProgress(video_.secondsLeft, settings_.videoSeconds);
        return;
    }
    video_.secondsLeft = 0.0;
    video_.earned = true;
    screens_.showVideoFinished(video_.vendor ? nullptr : &settings_.reward);
    // The reward is the game's from this moment, while the player still looks at "Reward
    // earned": a game that dies before the close keeps it.
    if (!video_.vendor)
        queue_.postEvent(*rewardedVideo_, AdEvent::Rewarded, {}, settings_.reward);
    else if (video_.earnedCallback)
        queue_.post(std::move(video_.earnedCallback));
}

void OfflineAdNetwork::endVideo(bool earned) {
    if (!video_.active) return;
    VideoSession session = std::move(video_);
    // Moving does not clear the plain flags, so the session is reset explicitly; otherwise
    // fullScreenBusy would go on blocking other ads.
    video_ = {};
    screens_.hideVideo();
    if (session.vendor) {
        postResult(std::move(session.result), earned ? ShowResult::Finished : ShowResult::Skipped);
        // A rewarded video has no such step: its caller has to ask for the next load.
        startLoad(vendor_->load);  // the next vendor video
    } else {
        queue_.postEvent(*rewardedVideo_, AdEvent::Closed);
    }
}

void OfflineAdNetwork::postResult(std::function<void(ShowResult)> callback, ShowResult result) {
    if (callback) queue_.post([callback = std::move(callback), result] { callback(result); });
}

void OfflineAdNetwork::closeInterstitial() {
    // Null if the ad object went away while on screen; the screen is still taken down, but nobody
    // is left to notify.
    Interstitial* shown = showing_.get();
    screens_.hideInterstitial();
    showing_.reset();
    if (shown) queue_.postEvent(*shown, AdEvent::Closed);
}

void OfflineAdNetwork::skipVideo() {
    // Skipping works only before the reward is earned and closing only after it, so a late or
    // repeated press cannot end a video twice.
    if (video_.active && !video_.earned) endVideo(false);
}

void OfflineAdNetwork::closeVideo() {
    if (video_.active && video_.earned) endVideo(true);
}

}  // namespace platform::ads
