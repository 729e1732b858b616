// The wrapper of the engine vendor's video-ad service: initialises it at start, shows its
// rewarded video on request and reacts to the result. It keeps no state of its own and does not
// keep its object across loads (the "ADS" object it sits on does).
#pragma once

#include <string>

#include "platform/ads/VendorVideoService.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class AdsVeyra : public platform::Component {
public:
    // Every show uses this placement, whatever veyraAdsVideoPlacementId holds.
    static constexpr const char* kPlacement = "rewardedVideo";

    AdsVeyra();

    std::string veyraAdsGameId;  // from the config file; never logged
    std::string veyraAdsVideoPlacementId = kPlacement;

    // Raised after a finished video (after the store write), so the ad manager can pass the
    // reward on to the game.
    using ActionVideoFinished = void();
    static inline platform::Event<> OnActionVideoFinished;
    // The video has played to its end while its last screen is still up: what it unlocks is
    // saved now, with "activateGarageVideoButtons", in one transaction.
    static inline platform::Event<> OnActionVideoEarned;
    // The player skipped the video before its end: it earns nothing.
    static inline platform::Event<> OnActionVideoSkipped;

    void onStart() override;

    // Shows the service's rewarded video if one is ready; otherwise does nothing.
    void ShowRewardedAd();
    void HandleShowResult(platform::ads::ShowResult result);
    // The video has played to its end (before its close).
    void HandleEarned();
};
