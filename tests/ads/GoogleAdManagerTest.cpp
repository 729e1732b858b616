// The ad manager: what it asks the SDK for at start, the interstitial cadence, adsFree, the
// handlers' log lines and actions (reward order included), reload back-off, the vendor reward,
// and that identifiers never reach the log.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/AdsServices.h"
#include "content/HouseAds.h"
#include "platform/ads/OfflineAdNetwork.h"
#include "platform/core/Lookup.h"
#include "platform/ui/Button.h"

using namespace platform::ads;
using ads_testing::AdsFixture;

namespace {

// Starts a manager against a recording ad network and checks what it asks for and how it answers
// events. startManager sets the manager's fields, its start-up requests land in ads.calls, and
// ads.report then plays an SDK event that the manager handles in the next frame. A test therefore
// has to run a frame before it looks at log lines, heard events or preferences. Reloads come later
// still, after a back-off counted in real time. The last fixture puts the offline network in place
// of the recorder and checks the same ordering through an actual show and close.
class GoogleAdManagerTest : public AdsFixture {};

TEST_F(GoogleAdManagerTest, StartAsksForTheVideoThenTheBottomSmartBannerThenTheInterstitial) {
    startManager([](GoogleAdManager& m) {
        m.appId = "app";
        m.banneradUnitId = "bannerUnit";
        m.interstitialadUnitId = "interstitialUnit";
        m.rewardadUnitId = "videoUnit";
    });
    // Copied into a vector so that one comparison covers the whole sequence: an extra, missing or
    // swapped call fails it.
    const std::vector<std::string> sdkCalls(ads.calls.begin(), ads.calls.end());
    const std::vector<std::string> expected{"vendor.initialize",  "initialize",    "video.loadAd",
                                            "createBanner",       "banner.loadAd", "createInterstitial",
                                            "interstitial.loadAd"};
    EXPECT_EQ(sdkCalls, expected);
    EXPECT_EQ(ads.appIds, std::vector<std::string>{"app"});
    EXPECT_EQ(banner().adUnitId, "bannerUnit");
    EXPECT_EQ(banner().size, AdSize::SmartBanner);
    EXPECT_EQ(banner().position, AdPosition::Bottom);
    EXPECT_EQ(interstitial().adUnitId, "interstitialUnit");
    // Asserted because the next lines index the first load. A video load is a pair, the request's
    // targeting first and the unit id second.
    ASSERT_EQ(ads.video().loads.size(), 1u);
    EXPECT_EQ(ads.video().loads[0].second, "videoUnit");
    EXPECT_TRUE(ads.video().loads[0].first.empty()) << "the manager's request carries no targeting";
    EXPECT_TRUE(banner().loads.at(0).empty());
    EXPECT_TRUE(interstitial().loads.at(0).empty());
}

TEST_F(GoogleAdManagerTest, AdsServicesPutBothComponentsOnAKeptAdsObject) {
    // The entity is called AdManager while the lookup asks for ADS, so the tag has to come from
    // addAdsServices and not from the entity's name.
    loadScene("Start", [](platform::Scene& s) { addAdsServices(s.createEntity("AdManager")); });
    auto found = platform::findServiceWithTag<GoogleAdManager>("ADS");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->veyraads) << "AdsVeyra is found when the manager is created";
    // An empty scene adds no services of its own, so whatever is found afterwards has survived the
    // load.
    loadScene("Next", [](platform::Scene&) {});
    EXPECT_TRUE(platform::findServiceWithTag<GoogleAdManager>("ADS")) << "kept across loads";
    EXPECT_TRUE(platform::findComponent<AdsVeyra>());
}

TEST_F(GoogleAdManagerTest, InterstitialShowsOnTheCadenceOnly) {
    struct Case {
        int adHandler, calls;
        std::vector<int> shownOn;  // 1-based call numbers
        bool warns;
    };
    // A show is due when call - 1 is a multiple of adHandler: with 3 over 7 calls that is 1, 4 and
    // 7. Values of 0 and -4 act as 1, so every call shows, and a warning is logged.
    const Case cases[] = {
        {3, 7, {1, 4, 7}, false}, {2, 5, {1, 3, 5}, false}, {1, 3, {1, 2, 3}, false},
        {0, 3, {1, 2, 3}, true},  {-4, 2, {1, 2}, true},
    };
    for (const Case& c : cases) {
        startManager([&](GoogleAdManager& m) { m.adHandler = c.adHandler; });
        interstitial().loaded = true;
        // Drops the start-up lines, so the warning looked for below has to come from
        // ShowInterstitial itself.
        logs.clear();
        std::vector<int> shownOn;
        for (int call = 1; call <= c.calls; ++call) {
            const int before = interstitial().shows;
            manager->ShowInterstitial();
            if (interstitial().shows > before) shownOn.push_back(call);
        }
        EXPECT_EQ(shownOn, c.shownOn) << "adHandler " << c.adHandler;
        // The counter moves on every request, shown or not: the first case ends at 7 after only
        // three shows.
        EXPECT_EQ(manager->adCounter, c.calls);
        EXPECT_EQ(logs.contains("is below 1; using 1"), c.warns) << "adHandler " << c.adHandler;
    }
}

TEST_F(GoogleAdManagerTest, ADueRequestWithNothingLoadedIsLost) {
    // No adHandler is set, so the default cadence applies. The counts below pin it at 3: calls 1
    // and 4 are due.
    startManager();
    manager->ShowInterstitial();  // call 1: on the cadence, nothing loaded
    EXPECT_EQ(loggedCount("Interstitial is not ready yet"), 1u);
    // Call 1 has used up its turn even though nothing was shown. Calls 2 and 3 have an
    // interstitial but are not due, and call 4 shows it.
    interstitial().loaded = true;
    manager->ShowInterstitial();
    manager->ShowInterstitial();
    EXPECT_EQ(interstitial().shows, 0) << "the next chance is three requests later";
    manager->ShowInterstitial();
    EXPECT_EQ(interstitial().shows, 1);
    // Still one line, because a call that is not due does not log.
    EXPECT_EQ(loggedCount("Interstitial is not ready yet"), 1u);
}

TEST_F(GoogleAdManagerTest, AdsFreeMakesNoBannerOrInterstitialButKeepsRewardedVideos) {
    startManager([](GoogleAdManager& m) { m.adsFree = true; });
    EXPECT_EQ(ads.count("createBanner"), 0u);
    EXPECT_EQ(ads.count("createInterstitial"), 0u);
    manager->ShowInterstitial();
    manager->ShowInterstitial();
    // The ads-free exit comes before the counting, so requests made in this state leave the
    // cadence untouched.
    EXPECT_EQ(manager->adCounter, 0);
    EXPECT_FALSE(logged("Interstitial is not ready yet"));

    EXPECT_EQ(ads.count("video.loadAd"), 1u);
    ads.report(ads.video(), AdEvent::Loaded);
    runFrames(1);
    EXPECT_EQ(prefs.getInt(save::kActivateGarageVideoButtons), 1);
    // The SDK's loaded event has set the garage preference, but the video that plays is the
    // vendor's, so the vendor has to be ready as well.
    ads.setVendorReady(true);
    manager->ShowRewardBasedVideo();
    EXPECT_EQ(ads.count("vendor.show"), 1u);
}

// Every SDK event: the exact log line, and whether it asks for a reload of that ad.
TEST_F(GoogleAdManagerTest, HandlersLogTheirLinesAndReloadAfterFailuresAndCloses) {
    enum class Ad { Interstitial, Video, Banner };
    struct Case {
        Ad ad;
        AdEvent event;
        std::string line;
        bool reloads;
    };
    const Case cases[] = {
        {Ad::Interstitial, AdEvent::Loaded, "HandleAdLoaded event received", false},
        {Ad::Interstitial, AdEvent::FailedToLoad, "HandleFailedToReceiveAd event received with message: boom", true},
        {Ad::Interstitial, AdEvent::Opening, "HandleAdOpened event received", false},
        {Ad::Interstitial, AdEvent::Closed, "HandleAdClosed event received", true},
        {Ad::Interstitial, AdEvent::LeavingApplication, "HandleAdLeavingApplication event received", false},
        {Ad::Video, AdEvent::Loaded, "HandleRewardBasedVideoLoaded event received", false},
        {Ad::Video, AdEvent::FailedToLoad, "HandleRewardBasedVideoFailedToLoad event received with message: boom",
         true},
        {Ad::Video, AdEvent::Opening, "HandleRewardBasedVideoOpened event received", false},
        {Ad::Video, AdEvent::Started, "HandleRewardBasedVideoStarted event received", false},
        {Ad::Video, AdEvent::Closed, "HandleRewardBasedVideoClosed event received", true},
        {Ad::Video, AdEvent::Rewarded, "HandleRewardBasedVideoRewarded event received for 7 gems", true},
        {Ad::Video, AdEvent::LeavingApplication, "HandleRewardBasedVideoLeftApplication event received", false},
        {Ad::Banner, AdEvent::Loaded, "Banner HandleAdLoaded event received", false},
        {Ad::Banner, AdEvent::FailedToLoad, "Banner HandleFailedToReceiveAd event received with message: boom", true},
        {Ad::Banner, AdEvent::Opening, "Banner HandleAdOpened event received", false},
        {Ad::Banner, AdEvent::Closed, "Banner HandleAdClosed event received", true},
        {Ad::Banner, AdEvent::LeavingApplication, "Banner HandleAdLeftApplication event received", false},
    };
    for (const Case& c : cases) {
        startManager();
        // The casts give the conditional one common type, the event base that report accepts.
        AdEvents& target = c.ad == Ad::Interstitial ? static_cast<AdEvents&>(interstitial())
                           : c.ad == Ad::Banner     ? static_cast<AdEvents&>(banner())
                                                    : static_cast<AdEvents&>(ads.video());
        const std::string load = c.ad == Ad::Interstitial ? "interstitial.loadAd"
                                 : c.ad == Ad::Banner     ? "banner.loadAd"
                                                          : "video.loadAd";
        // Starting the manager has already asked for a load, so the checks below compare against
        // this count and not against zero.
        const std::size_t loads = ads.count(load);
        logs.clear();
        // Every event gets the same message and reward, but only the failure lines may repeat
        // "boom" and only the rewarded line "7 gems".
        ads.report(target, c.event, "boom", Reward{7, "gems"});
        EXPECT_TRUE(logs.lines().empty()) << "nothing runs before the next frame";
        runFrames(1);
        EXPECT_EQ(logs.lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(ads.count(load), loads) << c.line << ": never reloads at once";
        // Long enough for the first back-off step of 1 s and too short for the second of 2 s, so
        // at most one reload fits.
        runSeconds(1.1);
        EXPECT_EQ(ads.count(load), loads + (c.reloads ? 1 : 0)) << c.line;
    }
}

TEST_F(GoogleAdManagerTest, RewardRaisesCoinsThenRewardedThenClearsTheGarageButtons) {
    startManager();
    ads.report(ads.video(), AdEvent::Loaded);
    runFrames(1);
    // The number in brackets is the buttons preference at the moment the event was heard: still -1
    // here, although it reads 1 once the frame is over.
    ASSERT_EQ(recorder->heard, std::vector<std::string>{"videoLoaded (buttons -1)"}) << "raised before the write";
    EXPECT_EQ(prefs.getInt(save::kActivateGarageVideoButtons), 1);
    EXPECT_EQ(prefs.unsavedCount(), 0u) << "each write is saved";

    recorder->heard.clear();
    // The SDK reports 5 coins yet the listener hears 100, so the amount is not taken from the
    // reward. Both events are heard while the preference is still 1; clearing it any earlier would
    // change what listeners read.
    ads.report(ads.video(), AdEvent::Rewarded, {}, Reward{5, "coins"});
    runFrames(1);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"gotCoins 100 (buttons 1)", "videoRewarded (buttons 1)"}));
    EXPECT_EQ(prefs.getInt(save::kActivateGarageVideoButtons), 0);
    EXPECT_EQ(prefs.unsavedCount(), 0u);
}

TEST_F(GoogleAdManagerTest, RewardAndCloseOfOneVideoAskForOneReload) {
    startManager();
    ads.report(ads.video(), AdEvent::Rewarded, {}, Reward{1, "x"});
    ads.report(ads.video(), AdEvent::Closed);
    // Either event alone asks for a reload. Five seconds would also let a second one through at
    // the 2 s step, so a total of 2 means the start-up load plus a single shared reload.
    runSeconds(5.0);
    EXPECT_EQ(ads.count("video.loadAd"), 2u);
}

TEST_F(GoogleAdManagerTest, ReloadsBackOffWhileFailingAndStartOverAfterASuccess) {
    startManager();
    std::vector<double> reloadTimes;
    // Fails the current load, runs one frame so that the handler schedules the reload, then steps
    // frame by frame until the load count grows and stores the wait.
    const auto failUntilReload = [&] {
        const std::size_t before = ads.count("interstitial.loadAd");
        ads.report(interstitial(), AdEvent::FailedToLoad, "no fill");
        runFrames(1);
        const double failedAt = platform::Time::realNow();
        while (ads.count("interstitial.loadAd") == before) runFrames(1);
        reloadTimes.push_back(platform::Time::realNow() - failedAt);
    };
    for (int i = 0; i < 8; ++i) failUntilReload();
    // The wait doubles from 1 s up to 32 s; the next step would be 64 and is capped at 60. The
    // tolerance allows for reloads that land on a frame.
    const double expected[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(reloadTimes[std::size_t(i)], expected[i], 0.05) << "failure " << i + 1;

    ads.report(interstitial(), AdEvent::Loaded);
    runFrames(1);
    reloadTimes.clear();
    failUntilReload();
    EXPECT_NEAR(reloadTimes[0], 1.0, 0.05) << "a success starts the back-off over";
}

TEST_F(GoogleAdManagerTest, ReloadsWaitRealTimeWhileTheGameIsPaused) {
    startManager();
    // Scaled time stands still from here, so a reload timed on the game clock would never come
    // due.
    platform::Time::setTimeScale(0.f);
    ads.report(banner(), AdEvent::FailedToLoad, "no fill");
    runSeconds(1.2);
    EXPECT_EQ(ads.count("banner.loadAd"), 2u);
}

TEST_F(GoogleAdManagerTest, AFinishedVendorVideoRewardsTheGameButASkippedOrFailedOneDoesNot) {
    struct Case {
        ShowResult result;
        std::vector<std::string> heard;
    };
    // A finished vendor video raises videoRewarded alone, without the gotCoins that goes ahead of
    // it for an SDK reward.
    const Case cases[] = {
        {ShowResult::Finished, {"videoRewarded (buttons 1)"}},
        {ShowResult::Skipped, {}},
        {ShowResult::Failed, {}},
    };
    for (const Case& c : cases) {
        // The later cases expect nothing heard after the first one filled the list, so each start
        // has to bring an empty recorder.
        startManager();
        ads.setVendorReady(true);
        manager->ShowRewardBasedVideo();
        ASSERT_EQ(ads.pendingShows(), 1u);
        ads.finishShow(c.result);
        runFrames(1);
        EXPECT_EQ(recorder->heard, c.heard) << int(c.result);
        EXPECT_EQ(ads.video().shows, 0) << "the SDK's own video is never shown by the manager";
    }
}

TEST_F(GoogleAdManagerTest, DestroyingTheManagerDestroysItsBannerAndInterstitial) {
    startManager();
    engine.scenes().unloadAll();
    EXPECT_EQ(ads.count("banner.destroy"), 1u);
    EXPECT_EQ(ads.count("interstitial.destroy"), 1u);
    // The video outlives the manager. A handler left on it would be called on a destroyed object
    // at the next loaded event.
    EXPECT_FALSE(ads.video().OnAdLoaded.hasSubscribers()) << "the shared video keeps no handler of it";
}

TEST_F(GoogleAdManagerTest, IdentifiersNeverReachTheLog) {
    startManager([this](GoogleAdManager& m) {
        m.appId = "SECRET-APP";
        m.banneradUnitId = "SECRET-BANNER";
        m.interstitialadUnitId = "SECRET-INTERSTITIAL";
        m.rewardadUnitId = "SECRET-VIDEO";
        veyra->veyraAdsGameId = "SECRET-GAME";
    });
    // Rewarded goes to the banner and interstitial too, so events that those ads do not normally
    // raise are covered as well.
    for (AdEvents* ad : {static_cast<AdEvents*>(&banner()), static_cast<AdEvents*>(&interstitial()),
                         static_cast<AdEvents*>(&ads.video())})
        for (AdEvent e : {AdEvent::FailedToLoad, AdEvent::Loaded, AdEvent::Closed, AdEvent::Rewarded})
            ads.report(*ad, e);
    // Runs the queued handlers and gives the reloads time to happen, so lines logged on that path
    // are searched too.
    runSeconds(3.0);
    manager->ShowInterstitial();
    for (const std::string& line : logs.lines()) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    // With an empty log the loop above would pass without checking anything.
    EXPECT_FALSE(logs.lines().empty());
}

// With the real offline network: a show and a close answer only in later frames, and the
// interstitial comes up on the screen on the first request.
class GoogleAdManagerOffline : public testing_support::EngineFixture {
protected:
    // The network is added before the test loads a scene, so it is already there when the manager
    // starts.
    GoogleAdManagerOffline() {
        engine.addSystem<OfflineAdNetwork>(content::houseAds(), OfflineAdSettings{.latencySeconds = 0.0});
    }
};

TEST_F(GoogleAdManagerOffline, CallbacksNeverReEnterTheCaller) {
    loadScene("Start", [](platform::Scene& s) { addAdsServices(s.createEntity("ADS")); });
    runSeconds(2.0);  // the config file's latency applies
    auto manager = platform::findServiceWithTag<GoogleAdManager>("ADS");
    ASSERT_TRUE(manager);
    // The pointer is tested before isLoaded. Without a loaded interstitial the first request would
    // be lost and no opening would follow.
    ASSERT_TRUE(manager->interstitial && manager->interstitial->isLoaded());
    logs.clear();
    manager->ShowInterstitial();
    EXPECT_TRUE(logs.lines().empty()) << "opening must not run inside ShowInterstitial";
    runFrames(1);
    EXPECT_EQ(logs.lines(), std::vector<std::string>{"HandleAdOpened event received"});

    // The close button is found by the operation it is bound to, so the test does not depend on
    // how the ad's page is laid out.
    for (const platform::Ref<platform::Button>& b : platform::findComponents<platform::Button>())
        if (b->boundTo("closeInterstitial")) b->click();
    // Still only the opening line: the click does not run the close handler, which waits for the
    // next frame.
    EXPECT_EQ(logs.lines().size(), 1u);
    runFrames(1);
    EXPECT_EQ(logs.lines().back(), "HandleAdClosed event received");
}

}  // namespace
