// Vendor video: initialise, show when ready, and the result handler.
#include "ads/AdsVeyra.h"

#include "ads/AdsConfig.h"
#include "ads/FullScreenAdHold.h"
#include "platform/ads/AdsBackend.h"
#include "platform/core/Log.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

using platform::ads::ShowResult;

// Carries one vendor video from request to reward. ShowRewardedAd hands the service two callbacks:
// the earned one leads to HandleEarned while the video is still up, the result one to
// HandleShowResult, which ends the clock hold that the show began. Both reward paths write the
// same key and then raise a static event for their listeners.
AdsVeyra::AdsVeyra() : veyraAdsGameId(loadAdsConfig().vendorGameId) {}

void AdsVeyra::onStart() {
    if (auto* service = platform::ads::findVendorVideoService())
        service->initialize(veyraAdsGameId);
    else
        platform::log::warning("no vendor video service: rewarded videos are off");
}

void AdsVeyra::ShowRewardedAd() {
    auto* service = platform::ads::findVendorVideoService();
    if (!service || !service->isReady(kPlacement)) return;
    platform::ads::ShowOptions options;
    // The result may come after this component is gone, so the callback holds a Ref and tests it
    // instead of capturing this alone.
    options.resultCallback = [self = platform::Ref<AdsVeyra>(this)](ShowResult result) {
        if (self) self->HandleShowResult(result);
    };
    options.earnedCallback = [self = platform::Ref<AdsVeyra>(this)] {
        if (self) self->HandleEarned();
    };
    service->show(kPlacement, std::move(options));
    reportCovering(*this, FullScreenAdHold::Ad::VendorVideo, true);  // until its result, whatever it is
}

void AdsVeyra::HandleEarned() {
    // Stays alive to the end of the method, so what the listeners save joins the key's write.
    const auto reward = save::oneAction();
    save::writeInt(save::kActivateGarageVideoButtons, 1);
    if (OnActionVideoEarned.hasSubscribers()) OnActionVideoEarned.raise();
}

void AdsVeyra::HandleShowResult(ShowResult result) {
    // Comes before the switch so that a skipped or failed video lets the clock go just as a
    // finished one does.
    reportCovering(*this, FullScreenAdHold::Ad::VendorVideo, false);
    switch (result) {
        case ShowResult::Finished: {
            // What the reward grants (a level's pass) is saved with this key in one transaction.
            const auto reward = save::oneAction();
            platform::log::info("The ad was successfully shown.");
            if (auto* service = platform::ads::findVendorVideoService()) service->initialize(veyraAdsGameId);
            save::writeInt(save::kActivateGarageVideoButtons, 1);
            if (OnActionVideoFinished.hasSubscribers()) OnActionVideoFinished.raise();
            break;
        }
        case ShowResult::Skipped:
            platform::log::info("The ad was skipped before reaching the end.");
            if (OnActionVideoSkipped.hasSubscribers()) OnActionVideoSkipped.raise();
            break;
        case ShowResult::Failed:
            // No event is raised here, so listeners are not told of a failure.
            platform::log::error("The ad failed to be shown.");
            break;
    }
}
