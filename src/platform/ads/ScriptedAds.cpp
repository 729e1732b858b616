// The scripted ads backend: records, and reports what the test scripts.
#include "platform/ads/ScriptedAds.h"

namespace platform::ads {

// Every call on the doubles appends its name to one shared `calls` list, so the order across
// banners, interstitials, the video and the vendor service can be checked, while most arguments go
// to lists of their own. Outcomes travel the other way: the test queues an event, and a later
// processInput() delivers it and updates the loaded flags. Vendor shows wait in arrival order
// until finishShow() removes the oldest, so earnShow() has to come before it for the same show.
void ScriptedAds::Banner::loadAd(const AdRequest& request) {
    owner_.calls.push_back("banner.loadAd");
    loads.push_back(request);
}

void ScriptedAds::Banner::destroy() {
    owner_.calls.push_back("banner.destroy");
    markDestroyed();
}

void ScriptedAds::Interstitial::loadAd(const AdRequest& request) {
    owner_.calls.push_back("interstitial.loadAd");
    loads.push_back(request);
}

void ScriptedAds::Interstitial::show() {
    owner_.calls.push_back("interstitial.show");
    ++shows;
}

void ScriptedAds::Interstitial::destroy() {
    owner_.calls.push_back("interstitial.destroy");
    markDestroyed();
}

// An event that was queued before destroy() may arrive after it; it is dropped and `loaded` stays
// as it was. The flag changes before the base class passes the event on, so a handler that asks
// isLoaded() during Loaded already gets true.
void ScriptedAds::Interstitial::deliver(AdEvent event, const std::string& message, const Reward& reward) {
    if (destroyed()) return;
    if (event == AdEvent::Loaded) loaded = true;
    if (event == AdEvent::FailedToLoad) loaded = false;
    InterstitialAd::deliver(event, message, reward);
}

void ScriptedAds::Video::loadAd(const AdRequest& request, const std::string& adUnitId) {
    owner_.calls.push_back("video.loadAd");
    loads.emplace_back(request, adUnitId);
}

void ScriptedAds::Video::show() {
    owner_.calls.push_back("video.show");
    ++shows;
}

void ScriptedAds::Video::deliver(AdEvent event, const std::string& message, const Reward& reward) {
    if (event == AdEvent::Loaded) loaded = true;
    if (event == AdEvent::FailedToLoad) loaded = false;
    RewardBasedVideoAd::deliver(event, message, reward);
}

void ScriptedAds::Sdk::initialize(const std::string& appId) {
    owner_.calls.push_back("initialize");
    owner_.appIds.push_back(appId);
}

std::unique_ptr<BannerView> ScriptedAds::Sdk::createBanner(const std::string& adUnitId, AdSize size,
                                                           AdPosition position) {
    owner_.calls.push_back("createBanner");
    auto banner = std::make_unique<Banner>(owner_, adUnitId, size, position);
    // The caller will own the banner, so the list takes its reference while the pointer is still
    // here.
    owner_.banners.emplace_back(banner.get());
    return banner;
}

std::unique_ptr<InterstitialAd> ScriptedAds::Sdk::createInterstitial(const std::string& adUnitId) {
    owner_.calls.push_back("createInterstitial");
    auto ad = std::make_unique<Interstitial>(owner_, adUnitId);
    owner_.interstitials.emplace_back(ad.get());
    return ad;
}

void ScriptedAds::Vendor::initialize(const std::string& gameId) {
    owner_.calls.push_back("vendor.initialize");
    owner_.vendorGameIds.push_back(gameId);
}

// Recording from a const method works because owner_ is a reference. A check followed by a show
// leaves two entries in vendorPlacements.
bool ScriptedAds::Vendor::isReady(const std::string& placementId) const {
    owner_.calls.push_back("vendor.isReady");
    owner_.vendorPlacements.push_back(placementId);
    return owner_.vendorReady_;
}

void ScriptedAds::Vendor::show(const std::string& placementId, ShowOptions options) {
    owner_.calls.push_back("vendor.show");
    owner_.vendorPlacements.push_back(placementId);
    owner_.pendingShows_.push_back(std::move(options));
}

void ScriptedAds::earnShow() {
    if (pendingShows_.empty() || !pendingShows_.front().earnedCallback) return;
    queue_.post(std::move(pendingShows_.front().earnedCallback));
    // A moved-from std::function has no guaranteed state. Clearing it makes a second earnShow()
    // for this show do nothing, while the entry itself stays for finishShow().
    pendingShows_.front().earnedCallback = nullptr;
}

void ScriptedAds::finishShow(ShowResult result) {
    if (pendingShows_.empty()) return;
    // Taken out before pop_front() destroys the entry, along with an earned callback that was
    // never used.
    auto callback = std::move(pendingShows_.front().resultCallback);
    pendingShows_.pop_front();
    if (callback) queue_.post([callback = std::move(callback), result] { callback(result); });
}

}  // namespace platform::ads
