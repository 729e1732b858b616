// A headless engine with the scripted ads backend and an "ADS" object built like the start-up
// scene's, plus a listener that records the ad manager's events in order.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsVeyra.h"
#include "ads/GoogleAdManager.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/core/Scene.h"
#include "save/PrefKeys.h"
#include "support/TestSupport.h"

namespace ads_testing {

// Records the game-facing events with the "activateGarageVideoButtons" value seen at each.
class EventRecorder : public platform::Component {
public:
    std::vector<std::string> heard;
    void onEnable() override {
        GoogleAdManager::OnActionGotCoins.subscribe(this, &EventRecorder::gotCoins);
        GoogleAdManager::OnActionVideoRewarded.subscribe(this, &EventRecorder::rewarded);
        GoogleAdManager::OnActionVideoLoaded.subscribe(this, &EventRecorder::loaded);
    }
    void onDisable() override {
        GoogleAdManager::OnActionGotCoins.unsubscribe(this, &EventRecorder::gotCoins);
        GoogleAdManager::OnActionVideoRewarded.unsubscribe(this, &EventRecorder::rewarded);
        GoogleAdManager::OnActionVideoLoaded.unsubscribe(this, &EventRecorder::loaded);
    }
    void gotCoins(std::int32_t amount) { note("gotCoins " + std::to_string(amount)); }
    void rewarded() { note("videoRewarded"); }
    void loaded() { note("videoLoaded"); }

private:
    void note(const std::string& what) {
        heard.push_back(what + " (buttons " +
                        std::to_string(platform::Prefs::getInt(save::kActivateGarageVideoButtons, -1)) + ")");
    }
};

class AdsFixture : public testing_support::EngineFixture {
protected:
    AdsFixture() : ads(engine.addSystem<platform::ads::ScriptedAds>()) {}

    // Loads a scene with the "ADS" object; `tune` sets the manager's scene fields before it starts.
    // A previous "ADS" object (kept across loads) is destroyed first: one manager at a time.
    void startManager(const std::function<void(GoogleAdManager&)>& tune = {}) {
        engine.scenes().unloadAll();
        loadScene("AdsFixture", [&](platform::Scene& s) {
            platform::Entity& e = s.createEntity("ADS");
            e.setTag("ADS");
            veyra = &e.addComponent<AdsVeyra>();
            manager = &e.addComponent<GoogleAdManager>();
            if (tune) tune(*manager);
            recorder = &s.createEntity("Recorder").addComponent<EventRecorder>();
        });
    }

    // Whether exactly this line was logged (Capture::contains matches parts of lines).
    bool logged(const std::string& line) const {
        return std::find(logs.lines().begin(), logs.lines().end(), line) != logs.lines().end();
    }
    std::size_t loggedCount(const std::string& line) const {
        return std::size_t(std::count(logs.lines().begin(), logs.lines().end(), line));
    }
    // The newest interstitial and banner the SDK made.
    platform::ads::ScriptedAds::Interstitial& interstitial() { return *ads.interstitials.back(); }
    platform::ads::ScriptedAds::Banner& banner() { return *ads.banners.back(); }

    platform::ads::ScriptedAds& ads;
    GoogleAdManager* manager = nullptr;
    AdsVeyra* veyra = nullptr;
    EventRecorder* recorder = nullptr;
};

}  // namespace ads_testing
