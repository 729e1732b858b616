// The offline ad network: later-frame delivery, latency in real time, fill and failure rates, and
// the house-ad screens with their buttons (banner, interstitial, rewarded video, vendor video).
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "content/HouseAds.h"
#include "platform/ads/OfflineAdNetwork.h"
#include "platform/core/Clock.h"
#include "platform/core/Lookup.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "support/TestSupport.h"

using namespace platform;
using namespace platform::ads;

namespace {

// Records what an ad reported, in order.
class Recorder : public Component {
public:
    // Events are kept in arrival order and compared as a whole list, so an extra, missing or
    // misplaced event fails the test.
    std::vector<std::string> heard;
    // Events carry no mark of the ad they came from: when several ads are watched, they all land
    // in the one list.
    void watch(AdEvents& ad) {
        ad.OnAdLoaded.subscribe(this, &Recorder::loaded);
        ad.OnAdFailedToLoad.subscribe(this, &Recorder::failed);
        ad.OnAdOpening.subscribe(this, &Recorder::opening);
        ad.OnAdClosed.subscribe(this, &Recorder::closed);
    }
    // The video ad goes through watch() as plain AdEvents for the four shared events; only the two
    // it adds are subscribed here.
    void watchVideo(RewardBasedVideoAd& v) {
        watch(v);
        v.OnAdStarted.subscribe(this, &Recorder::started);
        v.OnAdRewarded.subscribe(this, &Recorder::rewarded);
    }
    void loaded() { heard.push_back("loaded"); }
    void failed(const std::string& m) { heard.push_back("failed: " + m); }
    void opening() { heard.push_back("opening"); }
    void closed() { heard.push_back("closed"); }
    void started() { heard.push_back("started"); }
    // An amount of 10 and the type "coins" are recorded as "rewarded 10 coins", the text the video
    // test expects.
    void rewarded(const Reward& r) { heard.push_back("rewarded " + std::to_string(r.amount) + " " + r.type); }
};

class OfflineAds : public testing_support::EngineFixture {
protected:
    // Zero latency lets tests count frames instead of seconds; a test that needs other settings
    // calls configure() first. The recorder is made in the constructor body, after its null
    // initialiser has run, so the pointer set there stays.
    OfflineAds()
        : network(engine.addSystem<OfflineAdNetwork>(content::houseAds(), OfflineAdSettings{.latencySeconds = 0.0})) {
        loadScene("Fixture", [this](Scene& s) { recorder = &s.createEntity("Recorder").addComponent<Recorder>(); });
    }
    // This is the recorder's own list, not a copy, so clear() on it really forgets the earlier
    // events.
    std::vector<std::string>& heard() { return recorder->heard; }
    // Presses a house-ad button the way an automation script does: by its operation name.
    bool press(const std::string& operation) {
        // Only the first button bound to the operation is clicked. False means that none was found
        // or that the click itself returned false, so tests also use it to show that a button is
        // absent.
        for (const Ref<Button>& b : findComponents<Button>())
            if (b->boundTo(operation)) return b->click();
        return false;
    }
    // Gives back an interstitial that is ready to show and already watched. Its "loaded" event is
    // cleared, along with anything else heard during the two frames, so a test sees only what
    // follows. The caller must keep the returned pointer, as it owns the ad.
    std::unique_ptr<InterstitialAd> loadedInterstitial() {
        auto ad = network.sdk().createInterstitial("unit");
        recorder->watch(*ad);
        ad->loadAd({});
        runFrames(2);
        heard().clear();
        return ad;
    }
    OfflineAdNetwork& network;
    // Not owned: the component belongs to an entity of the Fixture scene.
    Recorder* recorder = nullptr;
};

TEST_F(OfflineAds, CallbacksNeverRunInsideTheCallThatCausedThem) {
    auto banner = network.sdk().createBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
    recorder->watch(*banner);
    banner->loadAd({});
    EXPECT_TRUE(heard().empty()) << "a zero-latency load still answers in a later frame";
    // Two frames are needed: the load is answered and queued in the first, and the queued callback
    // is delivered in the second.
    runFrames(2);
    EXPECT_EQ(heard(), std::vector<std::string>{"loaded"});

    auto ad = loadedInterstitial();
    ad->show();
    EXPECT_TRUE(heard().empty());
    // One frame is enough here, as show() has no load to wait for and its event only has to pass
    // through the queue.
    runFrames(1);
    EXPECT_EQ(heard(), std::vector<std::string>{"opening"});
}

TEST_F(OfflineAds, AQueuedCallbackThatPostsAnotherWaitsAFrameForIt) {
    // A queue of the test's own, delivered by hand, so that each deliver() can be placed exactly
    // before or after a frame change.
    CallbackQueue queue;
    std::vector<int> order;
    queue.post([&] {
        order.push_back(1);
        // This runs during the second deliver(), so its due time counts from that frame and not
        // from the frame of the outer post.
        queue.post([&] { order.push_back(2); });
    });
    queue.deliver();
    EXPECT_TRUE(order.empty()) << "posted this frame";
    engine.frame(1.0 / 60);
    queue.deliver();
    EXPECT_EQ(order, std::vector<int>{1});
    engine.frame(1.0 / 60);
    queue.deliver();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(OfflineAds, LatencyCountsRealTimeSoAPausedGameStillLoads) {
    network.configure({.latencySeconds = 1.0});
    // With game time stopped, a latency measured in scaled time would never run out.
    Time::setTimeScale(0.f);
    auto ad = network.sdk().createInterstitial("unit");
    recorder->watch(*ad);
    ad->loadAd({});
    runSeconds(0.9);
    EXPECT_TRUE(heard().empty());
    EXPECT_FALSE(ad->isLoaded());
    // The total is now 1.1 s against a latency of 1.0 s, which leaves room for the frames that
    // deliver the answer.
    runSeconds(0.2);
    EXPECT_EQ(heard(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->isLoaded());
}

TEST_F(OfflineAds, FillAndFailureRatesDecideTheAnswer) {
    struct Case {
        double failureRate, fillRate;
        std::string expected;
    };
    // Rates of exactly 0 and 1 leave nothing to chance, so each case has one certain answer. The
    // second row fails even with a full fill rate, so a network failure wins over a fill.
    const Case cases[] = {
        {0.0, 1.0, "loaded"},
        {1.0, 1.0, "failed: Network error"},
        {0.0, 0.0, "failed: No fill"},
    };
    for (const Case& c : cases) {
        network.configure({.latencySeconds = 0.0, .failureRate = c.failureRate, .fillRate = c.fillRate});
        auto ad = network.sdk().createInterstitial("unit");
        recorder->watch(*ad);
        // The recorder is shared by the cases, so the previous answer has to go before this one is
        // compared.
        heard().clear();
        ad->loadAd({});
        runFrames(2);
        EXPECT_EQ(heard(), std::vector<std::string>{c.expected}) << c.failureRate << " " << c.fillRate;
        EXPECT_EQ(ad->isLoaded(), c.expected == "loaded");
    }
}

TEST_F(OfflineAds, HalfTheLoadsFillAtAFillRateOfOneHalf) {
    network.configure({.latencySeconds = 0.0, .fillRate = 0.5});
    auto ad = network.sdk().createInterstitial("unit");
    recorder->watch(*ad);
    for (int i = 0; i < 200; ++i) {
        ad->loadAd({});
        runFrames(1);
    }
    // Answers lag one frame behind their loads, so the last of the 200 is still queued when the
    // loop ends.
    runFrames(1);
    const auto fills = std::count(heard().begin(), heard().end(), "loaded");
    EXPECT_EQ(heard().size(), 200u);
    // For 200 independent even draws the mean is 100 and the standard deviation about 7, so these
    // bounds lie over four deviations out: wide enough for chance, narrow enough to catch a wrong
    // rate.
    EXPECT_GT(fills, 70);
    EXPECT_LT(fills, 130);
}

TEST_F(OfflineAds, BannerStripSitsAtTheBottomUntilDestroyedAndSurvivesLoads) {
    auto banner = network.sdk().createBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
    banner->loadAd({});
    EXPECT_FALSE(network.screens().bannerShown());
    runFrames(2);
    ASSERT_TRUE(network.screens().bannerShown());
    Ref<Entity> strip = findByName("HouseAdBannerStrip");
    ASSERT_TRUE(strip);
    const Rect r = strip->getComponent<RectTransform>()->referenceRect();
    // Y grows upwards from the bottom edge, so a minimum of 0 means the strip touches it.
    EXPECT_FLOAT_EQ(r.min.y, 0.f);
    EXPECT_FLOAT_EQ(r.size().x, SafeArea::referenceSize().x);
    EXPECT_FALSE(network.screens().bannerText().empty());

    loadScene("Other", [](Scene&) {});
    runFrames(1);
    EXPECT_TRUE(network.screens().bannerShown()) << "the strip is kept across loads";

    // Destroying takes the strip down within the call; no frame is run before the check.
    banner->destroy();
    EXPECT_FALSE(network.screens().bannerShown());
}

TEST_F(OfflineAds, PressesGoThroughTheBannerButNotThroughTheInterstitial) {
    // A game control along the bottom edge, where the banner lies.
    Entity& canvas = engine.scenes().active().createEntity("GameCanvas");
    canvas.addComponent<Canvas>();
    auto& full = canvas.addComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the canvas over the whole screen, so
    // the pedal's offset counts from the screen's centre.
    full.anchorMin = {0.f, 0.f};
    full.anchorMax = {1.f, 1.f};
    full.sizeDelta = {0.f, 0.f};
    Entity& pedal = engine.scenes().active().createEntity("Pedal", &canvas);
    auto& rect = pedal.addComponent<RectTransform>();
    // On the 1280 by 720 screen the centre is at y 360, so -330 puts the pedal's centre at y 30.
    // With a height of 60 it covers y 0 to 60 over the full width, under the banner.
    rect.anchoredPosition = {0.f, -330.f};
    rect.sizeDelta = {1280.f, 60.f};
    pedal.addComponent<Image>();
    pedal.addComponent<Button>();

    auto banner = network.sdk().createBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
    banner->loadAd({});
    // The two frames run in here also bring in the banner requested just above.
    auto ad = loadedInterstitial();
    ASSERT_TRUE(network.screens().bannerShown());
    InputSystem input;
    EXPECT_EQ(input.controlAt({640.f, 30.f}), &pedal);

    ad->show();
    EXPECT_EQ(input.controlAt({640.f, 30.f}), nullptr) << "the interstitial swallows presses";
    // The point (1220, 660), 60 units in from the top right corner, has to fall on the close
    // button.
    Entity* close = input.controlAt({1280.f - 60.f, 720.f - 60.f});
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->getComponent<Button>()->boundTo(HouseAdScreens::kCloseInterstitial));
}

TEST_F(OfflineAds, InterstitialCoversTheScreenUntilItsCloseButtonIsPressed) {
    auto ad = loadedInterstitial();
    ad->show();
    // The screen appears and disappears within the calls themselves; only the events wait for a
    // later frame.
    EXPECT_TRUE(network.screens().interstitialShown());
    EXPECT_FALSE(ad->isLoaded()) << "an interstitial shows once";
    runFrames(1);
    ASSERT_TRUE(press(HouseAdScreens::kCloseInterstitial));
    EXPECT_FALSE(network.screens().interstitialShown());
    EXPECT_EQ(heard(), std::vector<std::string>{"opening"}) << "closed arrives a frame later";
    runFrames(1);
    EXPECT_EQ(heard(), (std::vector<std::string>{"opening", "closed"}));

    ad->show();  // not loaded again: nothing happens
    runFrames(1);
    EXPECT_FALSE(network.screens().interstitialShown());
    EXPECT_EQ(heard().size(), 2u);
}

TEST_F(OfflineAds, RewardedVideoRewardsAfterItsCountdownOrClosesWhenSkipped) {
    network.configure({.latencySeconds = 0.0, .videoSeconds = 5.0});
    RewardBasedVideoAd& video = network.sdk().rewardBasedVideo();
    // Subscribed once, outside the loop, because both cases use the same video object; watching it
    // again would record its events twice.
    recorder->watchVideo(video);

    struct Case {
        bool skip;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, {"opening", "started", "rewarded 10 coins", "closed"}},
        {true, {"opening", "started", "closed"}},
    };
    for (const Case& c : cases) {
        video.loadAd({}, "unit");
        runFrames(2);
        ASSERT_TRUE(video.isLoaded());
        heard().clear();
        video.show();
        EXPECT_FALSE(video.isLoaded());
        EXPECT_TRUE(network.screens().videoShown());
        runSeconds(2.0);
        // 2 of the 5 seconds have passed, leaving 3.
        EXPECT_EQ(network.screens().videoCountdownText(), "Reward in 3 s");
        if (c.skip) {
            EXPECT_FALSE(press(HouseAdScreens::kCloseVideo)) << "no close button before the reward";
            EXPECT_TRUE(press(HouseAdScreens::kSkipVideo));
        } else {
            // 2.0 + 3.1 = 5.1 s, just past the 5 s countdown.
            runSeconds(3.1);
            EXPECT_EQ(network.screens().videoCountdownText(), "Reward earned: 10 coins");
            EXPECT_FALSE(press(HouseAdScreens::kSkipVideo)) << "the skip button is gone once earned";
            EXPECT_TRUE(press(HouseAdScreens::kCloseVideo));
        }
        EXPECT_FALSE(network.screens().videoShown());
        runFrames(2);
        EXPECT_EQ(heard(), c.expected) << (c.skip ? "skipped" : "watched");
    }
}

TEST_F(OfflineAds, VendorVideoIsReadyAfterInitialiseAndReportsItsResult) {
    VendorVideoService& vendor = network.vendorService();
    std::vector<ShowResult> results;
    int earned = 0;
    // Both callbacks write to the test's locals by reference: the first gets the result, the
    // second counts earned rewards. They run in later frames, so results and earned must outlive
    // the show.
    const auto show = [&] {
        vendor.show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }, [&] { ++earned; }});
    };

    EXPECT_FALSE(vendor.isReady("rewardedVideo")) << "not before initialise";
    show();
    EXPECT_TRUE(results.empty()) << "even a failure answers in a later frame";
    runFrames(1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    results.clear();

    vendor.initialize("");
    runFrames(2);
    EXPECT_TRUE(vendor.isReady("rewardedVideo"));
    EXPECT_FALSE(vendor.isReady("someOtherPlacement"));

    show();
    EXPECT_FALSE(vendor.isReady("rewardedVideo")) << "one video per show";
    // Long enough for the default video length to run out, since this test sets no videoSeconds.
    runSeconds(5.2);
    EXPECT_EQ(network.screens().videoCountdownText(), "Reward earned") << "the game, not the ad, grants this one";
    EXPECT_EQ(earned, 1) << "told while the last screen is up, so a game that dies before the close keeps its reward";
    EXPECT_TRUE(results.empty()) << "the result waits for the close";
    ASSERT_TRUE(press(HouseAdScreens::kCloseVideo));
    EXPECT_TRUE(results.empty());
    runFrames(2);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});

    ASSERT_TRUE(vendor.isReady("rewardedVideo")) << "the next video loads by itself";
    show();
    runFrames(1);
    ASSERT_TRUE(press(HouseAdScreens::kSkipVideo));
    runFrames(2);
    // The list was not cleared after the first video, so it holds both results in order.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Skipped}));
    EXPECT_EQ(earned, 1) << "a skipped video earns nothing";
}

TEST_F(OfflineAds, OnlyOneFullScreenAdAtATime) {
    auto ad = loadedInterstitial();
    network.vendorService().initialize("");
    runFrames(2);
    ad->show();
    std::vector<ShowResult> results;
    // Only the result callback is given; the refused show is reported through it as Failed, a
    // frame later.
    network.vendorService().show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }});
    runFrames(1);
    EXPECT_FALSE(network.screens().videoShown());
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
}

TEST_F(OfflineAds, ADestroyedAdReportsNothingMore) {
    auto ad = network.sdk().createInterstitial("unit");
    recorder->watch(*ad);
    ad->loadAd({});
    runFrames(1);  // answered and queued
    ad->destroy();
    // One frame would already have delivered the queued answer; the second shows that it is
    // dropped, not just late.
    runFrames(2);
    EXPECT_TRUE(heard().empty());
    ad.reset();
    auto another = network.sdk().createBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
    recorder->watch(*another);
    another->loadAd({});
    runFrames(1);
    another.reset();  // freed with its answer queued: nothing reaches freed memory
    runFrames(2);
    EXPECT_TRUE(heard().empty());
}

}  // namespace
