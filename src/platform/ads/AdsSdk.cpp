// Event fan-out of the ad objects.
#include "platform/ads/AdsSdk.h"

namespace platform::ads {

// Turns a queued AdEvent into a raise of the matching event, and drops it once the ad is
// destroyed. The rewarded video raises Started and Rewarded itself and hands the other events down
// to the shared version.
void AdEvents::deliver(AdEvent event, const std::string& message, const Reward&) {
    if (destroyed_) return;
    switch (event) {
        case AdEvent::Loaded:
            OnAdLoaded.raise();
            break;
        case AdEvent::FailedToLoad:
            OnAdFailedToLoad.raise(message);
            break;
        case AdEvent::Opening:
            OnAdOpening.raise();
            break;
        case AdEvent::Closed:
            OnAdClosed.raise();
            break;
        case AdEvent::LeavingApplication:
            OnAdLeavingApplication.raise();
            break;
        case AdEvent::Started:
        case AdEvent::Rewarded:
            break;  // not events of this ad kind
    }
}

void RewardBasedVideoAd::deliver(AdEvent event, const std::string& message, const Reward& reward) {
    // Needs its own check, because Started and Rewarded are raised here and never reach the one in
    // AdEvents::deliver.
    if (destroyed()) return;
    if (event == AdEvent::Started)
        OnAdStarted.raise();
    else if (event == AdEvent::Rewarded)
        OnAdRewarded.raise(reward);
    else
        AdEvents::deliver(event, message, reward);
}

}  // namespace platform::ads
