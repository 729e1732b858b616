// The second ad manager: start-up, the targeted request it builds for every load, its cadence
// log lines, the rewarded video it only shows, its handlers and their actions, and that it frees
// the ad it replaces.
#include <gtest/gtest.h>

#include "ads/AdManagerScript.h"
#include "ads/AdsFixture.h"

using namespace platform::ads;
using ads_testing::AdsFixture;

namespace {

// Runs the second ad manager against a scripted SDK that records calls and reports events on
// demand. startScript builds a fresh script; a test then calls a method, or reports an event and
// runs a frame so that the handler gets it, and compares the recorded SDK calls and log lines.
// Start-up itself leaves calls and an "Enter" line behind, so tests that look at later behaviour
// clear the logs or the calls first.
class AdManagerScriptTest : public AdsFixture {
protected:
    // Unloading first removes the script of an earlier call, which keeps its object across loads
    // and would otherwise stay subscribed to the shared video beside the new one. tune runs after
    // the default ids are set and before the script starts, so it can override them or switch ads
    // off in time.
    void startScript(const std::function<void(AdManagerScript&)>& tune = {}) {
        engine.scenes().unloadAll();
        loadScene("Second", [&](platform::Scene& s) {
            script = &s.createEntity("SecondAds").addComponent<AdManagerScript>();
            script->appId = "app2";
            script->bannerAdUnitId = "banner2";
            script->interstitialAdUnitId = "interstitial2";
            script->testDeviceId = "0123456789ABCDEF0123456789ABCDEF";
            if (tune) tune(*script);
        });
    }
    AdManagerScript* script = nullptr;
};

TEST_F(AdManagerScriptTest, StartMakesTheInterstitialThenTheBannerAndLoadsNoVideo) {
    startScript();
    // Comparing the whole list also proves what is absent: one video.loadAd anywhere would fail
    // it, although the script does subscribe to the shared video.
    const std::vector<std::string> expected{"initialize", "createInterstitial", "interstitial.loadAd", "createBanner",
                                            "banner.loadAd"};
    EXPECT_EQ(ads.calls, expected);
    EXPECT_EQ(ads.appIds, std::vector<std::string>{"app2"});
    EXPECT_EQ(interstitial().adUnitId, "interstitial2");
    EXPECT_EQ(banner().adUnitId, "banner2");
    EXPECT_EQ(banner().size, AdSize::SmartBanner);
    EXPECT_EQ(banner().position, AdPosition::Bottom);
    EXPECT_EQ(logs.lines(), std::vector<std::string>{"Enter"});
    EXPECT_TRUE(ads.video().OnAdLoaded.hasSubscribers()) << "subscribed to the shared video";
    EXPECT_TRUE(engine.scenes().persistent().entities().size() == 1) << "keeps its object across loads";
}

TEST_F(AdManagerScriptTest, EveryLoadCarriesTheTargetedRequest) {
    startScript();
    AdRequest expected;
    expected.testDevices = {"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"};
    expected.keywords = {"game"};
    expected.gender = Gender::Male;
    expected.birthday = Date{1985, 1, 1};
    expected.childDirected = false;
    expected.extras = {{"color_bg", "9B30FF00"}};
    ASSERT_EQ(interstitial().loads.size(), 1u);
    EXPECT_EQ(interstitial().loads[0], expected);
    EXPECT_EQ(banner().loads.at(0), expected);

    // The request reads testDeviceId when it is built, so clearing it after start already changes
    // the next one: two devices before, one now.
    script->testDeviceId.clear();
    EXPECT_EQ(script->CreateAdRequest().testDevices, std::vector<std::string>{"SIMULATOR"})
        << "an unconfigured test device is left out rather than sent empty";
}

TEST_F(AdManagerScriptTest, CadenceLogsAroundEveryStep) {
    startScript();
    interstitial().loaded = true;
    logs.clear();
    for (int call = 1; call <= 7; ++call) {
        const std::size_t comparisons = loggedCount("After comparison");
        script->ShowInterstitial();
        // With the counter starting at 0, calls 1, 4 and 7 are due: 7 % 3 is 1, while 6 % 3 is 0.
        // Seven calls therefore log three shows, yet "After not adsfree" comes seven times because
        // it precedes the comparison.
        const bool due = call % 3 == 1;
        EXPECT_EQ(loggedCount("After comparison"), comparisons + (due ? 1 : 0)) << "call " << call;
    }
    EXPECT_EQ(loggedCount("After not adsfree"), 7u);
    EXPECT_EQ(loggedCount("Before show"), 3u);
    EXPECT_EQ(loggedCount("After show"), 3u);
    EXPECT_EQ(interstitial().shows, 3);
    const std::vector<std::string> firstCall(logs.lines().begin(), logs.lines().begin() + 4);
    EXPECT_EQ(firstCall,
              (std::vector<std::string>{"After not adsfree", "After comparison", "Before show", "After show"}));

    // Seven calls have been counted by now, so calls 8 and 9 pass without being due and call 10
    // (10 % 3 = 1) is the one that finds nothing loaded.
    interstitial().loaded = false;
    logs.clear();
    script->ShowInterstitial();
    script->ShowInterstitial();
    script->ShowInterstitial();  // call 10: due, nothing loaded
    EXPECT_EQ(logs.lines().back(), "Interstitial is not ready yet");
}

TEST_F(AdManagerScriptTest, AdsFreeSilencesTheCadenceAndBeforeStartStopsEverything) {
    startScript();
    script->AdsFree();
    logs.clear();
    // The adsFree check comes before the counting and before the first log line, so a suppressed
    // call leaves no trace and does not shift the cadence.
    script->ShowInterstitial();
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(script->adCounter, 0);

    engine.scenes().unloadAll();
    ads.calls.clear();
    // AdsFree is called before the script starts here, which stops even the initialize call;
    // above, it came after start-up had made its ads.
    startScript([](AdManagerScript& s) { s.AdsFree(); });
    EXPECT_TRUE(ads.calls.empty());
}

TEST_F(AdManagerScriptTest, RewardedVideoIsOnlyShownWhenSomeoneElseLoadedIt) {
    startScript();
    script->ShowRewardBasedVideo();
    EXPECT_TRUE(logged("Reward based video ad is not ready yet"));
    EXPECT_EQ(ads.video().shows, 0);
    // The script does not request the video itself, so the test reports Loaded directly; the frame
    // lets the event arrive before the second attempt.
    ads.report(ads.video(), AdEvent::Loaded);
    runFrames(1);
    script->ShowRewardBasedVideo();
    EXPECT_EQ(ads.video().shows, 1);
    EXPECT_EQ(ads.count("video.loadAd"), 0u);
}

TEST_F(AdManagerScriptTest, HandlersLogTheirLinesAndRequestAfreshOnlyWhereTheyShould) {
    enum class Ad { Banner, Interstitial, Video };
    struct Case {
        Ad ad;
        AdEvent event;
        std::string line;
        bool newRequest;
    };
    const Case cases[] = {
        {Ad::Banner, AdEvent::Loaded, "Banner HandleAdLoaded event received", false},
        {Ad::Banner, AdEvent::FailedToLoad, "Banner HandleFailedToReceiveAd event received with message: boom", true},
        {Ad::Banner, AdEvent::Opening, "Banner HandleAdOpened event received", false},
        {Ad::Banner, AdEvent::Closed, "Banner HandleAdClosed event received", true},
        {Ad::Banner, AdEvent::LeavingApplication, "Banner HandleAdLeftApplication event received", false},
        {Ad::Interstitial, AdEvent::Loaded, "HandleInterstitialLoaded event received", false},
        {Ad::Interstitial, AdEvent::FailedToLoad, "HandleInterstitialFailedToLoad event received with message: boom",
         false},
        {Ad::Interstitial, AdEvent::Opening, "HandleInterstitialOpened event received", false},
        {Ad::Interstitial, AdEvent::Closed, "HandleInterstitialClosed event received", true},
        {Ad::Interstitial, AdEvent::LeavingApplication, "HandleInterstitialLeftApplication event received", false},
        {Ad::Video, AdEvent::Loaded, "HandleRewardBasedVideoLoaded event received", false},
        {Ad::Video, AdEvent::FailedToLoad, "HandleRewardBasedVideoFailedToLoad event received with message: boom",
         false},
        {Ad::Video, AdEvent::Opening, "HandleRewardBasedVideoOpened event received", false},
        {Ad::Video, AdEvent::Started, "HandleRewardBasedVideoStarted event received", false},
        {Ad::Video, AdEvent::Closed, "HandleRewardBasedVideoClosed event received", false},
        {Ad::Video, AdEvent::Rewarded, "HandleRewardBasedVideoRewarded event received for 3 lives", false},
        {Ad::Video, AdEvent::LeavingApplication, "HandleRewardBasedVideoLeftApplication event received", false},
    };
    for (const Case& c : cases) {
        startScript();
        const auto stored = prefs.dump();
        ads.calls.clear();
        AdEvents& target = c.ad == Ad::Interstitial ? static_cast<AdEvents&>(interstitial())
                           : c.ad == Ad::Banner     ? static_cast<AdEvents&>(banner())
                                                    : static_cast<AdEvents&>(ads.video());
        logs.clear();
        ads.report(target, c.event, "boom", Reward{3, "lives"});
        runFrames(1);
        ASSERT_FALSE(logs.lines().empty()) << c.line;
        EXPECT_EQ(logs.lines().front(), c.line);
        // The wait lets a delayed request appear before counting, so a row without a new request
        // proves that none came within this time.
        runSeconds(1.1);
        const std::size_t made = ads.count("createBanner") + ads.count("createInterstitial");
        EXPECT_EQ(made, c.newRequest ? 1u : 0u) << c.line;
        // made adds up banners and interstitials, so it cannot tell which kind was remade; the
        // destroy count ties the request to the ad that reported.
        if (c.newRequest) {
            EXPECT_EQ(c.ad == Ad::Banner ? ads.count("banner.destroy") : ads.count("interstitial.destroy"), 1u)
                << "the replaced ad is freed first: " << c.line;
        }
        EXPECT_EQ(prefs.dump(), stored) << "no preference writes";
    }
}

TEST_F(AdManagerScriptTest, BothManagersHearTheSharedVideo) {
    startManager();
    // loadScene is used directly because startScript would unload everything, the first manager
    // included. Both log the same text, so one report must give two lines.
    loadScene("Second",
              [&](platform::Scene& s) { script = &s.createEntity("SecondAds").addComponent<AdManagerScript>(); });
    logs.clear();
    ads.report(ads.video(), AdEvent::Loaded);
    runFrames(1);
    EXPECT_EQ(loggedCount("HandleRewardBasedVideoLoaded event received"), 2u);
}

}  // namespace
