// The default ads backend: an ad network that never touches the network. Loads are answered after
// a configurable latency, filled from the built-in house ads or failed with a message at
// configurable rates, and shown on the house-ad screens. All timing is real (unscaled) time, so a
// paused game still loads and plays ads. Callbacks go through the queue to a later frame.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdsBackend.h"
#include "platform/ads/CallbackQueue.h"
#include "platform/ads/HouseAdScreens.h"
#include "platform/core/Random.h"

namespace platform::ads {

struct OfflineAdSettings {
    double latencySeconds = 0.5;       // from a load request to its answer
    double failureRate = 0.0;          // share of loads that fail with a network error
    double fillRate = 1.0;             // share of the remaining loads that fill; the rest get no fill
    double videoSeconds = 5.0;         // the rewarded video's countdown
    double vendorRetrySeconds = 10.0;  // the vendor service retries a failed load by itself
    Reward reward{10, "coins"};        // what the SDK's rewarded video grants
};

class OfflineAdNetwork : public AdsBackend {
public:
    static constexpr const char* kNoFill = "No fill";
    static constexpr const char* kNetworkError = "Network error";
    // The vendor placements the house ads serve.
    static constexpr const char* kPlacements[] = {"rewardedVideo", "video"};

    explicit OfflineAdNetwork(HouseAdContent houseAds, OfflineAdSettings settings = {});
    ~OfflineAdNetwork() override;

    // Rates are clamped to 0..1, times to at least 0 (the video to at least a frame).
    void configure(OfflineAdSettings settings);
    const OfflineAdSettings& settings() const { return settings_; }

    AdsSdk& sdk() override;
    VendorVideoService& vendorService() override;
    // Answers due loads, runs the video countdown, then delivers earlier frames' callbacks.
    void processInput() override;

    // The buttons of the house-ad screens.
    void closeInterstitial();
    void skipVideo();
    void closeVideo();

    const HouseAdScreens& screens() const { return screens_; }
    bool videoPlaying() const { return video_.active; }
    double videoSecondsLeft() const { return video_.active ? video_.secondsLeft : 0.0; }

    class Banner;
    class Interstitial;
    class Video;

private:
    class Sdk;
    class Vendor;
    friend class Banner;
    friend class Interstitial;
    friend class Video;

    // One outstanding load: answered at `dueAt` (real seconds).
    struct Load {
        bool pending = false;
        double dueAt = 0.0;
    };
    struct VideoSession {
        bool active = false;
        bool vendor = false;  // false: the SDK's rewarded video
        bool earned = false;
        double secondsLeft = 0.0;
        std::function<void(ShowResult)> result;  // vendor shows only
        std::function<void()> earnedCallback;    // vendor shows only
    };

    void startLoad(Load& load) const;
    bool due(const Load& load) const;
    // The empty string when the load fills, else the failure message.
    std::string rollOutcome();
    const HouseAd& nextHouseAd();
    bool fullScreenBusy() const;
    // Whether a full-screen ad may go up now; logs why not.
    bool mayShow(bool loaded, const char* kind) const;
    void answerLoads();
    void runVideo(double seconds);
    void refreshBanner();
    void startVideo(bool vendor, ShowOptions options);
    void endVideo(bool earned);
    void postResult(std::function<void(ShowResult)> callback, ShowResult result);

    OfflineAdSettings settings_;
    CallbackQueue queue_;
    std::vector<HouseAd> houseAds_;
    HouseAdScreens screens_;
    Random random_{20260101};  // its own stream: ads never shift the game's random numbers
    std::size_t houseAdIndex_ = 0;
    std::unique_ptr<Sdk> sdk_;
    std::unique_ptr<Vendor> vendor_;
    std::unique_ptr<Video> rewardedVideo_;
    std::vector<Ref<Banner>> banners_;
    std::vector<Ref<Interstitial>> interstitials_;
    Ref<Interstitial> showing_;
    struct ShownBanner {
        const HouseAd* content = nullptr;
        AdPosition position = AdPosition::Bottom;
        bool operator==(const ShownBanner&) const = default;
    } shownBanner_;
    VideoSession video_;
};

}  // namespace platform::ads
