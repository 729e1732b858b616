// Reading the ads part of the config file: the shipped file carries no identifiers, and a broken
// file is reported by file and field without echoing any value.
#include <fstream>

#include <gtest/gtest.h>

#include "ads/AdsConfig.h"
#include "platform/core/Log.h"
#include "support/TestSupport.h"

namespace {

// Each test loads a config, either the default file or one in a temporary directory, and checks
// the resulting struct beside the captured log. Loading does not fail outright: a missing or
// broken file still gives a struct, with empty identifiers, and the trouble shows up in the log,
// so both results have to be checked together.
class AdsConfigTest : public ::testing::Test {
protected:
    AdsConfigTest() { platform::log::setQuiet(true); }
    // The file name is fixed, so a second call replaces the first text, and the error test can
    // look for the name in the message.
    std::string write(const std::string& text) {
        const std::string file = dir.path() + "/kerbside.json";
        std::ofstream(file) << text;
        return file;
    }
    testing_support::TempDir dir;
    platform::log::Capture logs;
};

TEST_F(AdsConfigTest, TheShippedFileHasEmptyIdentifiersAndTheNetworkTuning) {
    const AdsConfig c = loadAdsConfig();
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
    EXPECT_EQ(c.googleAdManager.appId, "");
    EXPECT_EQ(c.googleAdManager.rewardedAdUnitId, "");
    EXPECT_EQ(c.adManagerScript.testDeviceId, "");
    EXPECT_EQ(c.vendorGameId, "");
    ASSERT_TRUE(c.offlineNetwork);
    EXPECT_DOUBLE_EQ(c.offlineNetwork->videoSeconds, 5.0);
}

TEST_F(AdsConfigTest, ValuesAreReadFromTheirFields) {
    const AdsConfig c = loadAdsConfig(write(R"({"ads": {
        "googleAdManager": {"appId": "a", "bannerAdUnitId": "b", "interstitialAdUnitId": "i", "rewardedAdUnitId": "r"},
        "adManagerScript": {"testDeviceId": "t"}, "adsVeyra": {"gameId": "g"},
        "offlineNetwork": {"fillRate": 0.25}}})"));
    EXPECT_EQ(c.googleAdManager.appId, "a");
    EXPECT_EQ(c.googleAdManager.bannerAdUnitId, "b");
    EXPECT_EQ(c.googleAdManager.interstitialAdUnitId, "i");
    EXPECT_EQ(c.googleAdManager.rewardedAdUnitId, "r");
    EXPECT_EQ(c.adManagerScript.testDeviceId, "t");
    EXPECT_EQ(c.vendorGameId, "g");
    ASSERT_TRUE(c.offlineNetwork);
    EXPECT_DOUBLE_EQ(c.offlineNetwork->fillRate, 0.25);
    // latencySeconds is left out of the text, so it must keep the struct's own default even though
    // its section is present.
    EXPECT_DOUBLE_EQ(c.offlineNetwork->latencySeconds, platform::ads::OfflineAdSettings{}.latencySeconds);
}

TEST_F(AdsConfigTest, BrokenFilesAreReportedWithoutTheirValues) {
    struct Case {
        std::string text, mustSay;
    };
    // The first text breaks off inside a string, so no field can be named; the second parses but
    // holds a number where text belongs. Each carries SECRET near the fault, where a careless
    // message would quote it.
    const Case cases[] = {
        {R"({"ads": {"googleAdManager": {"appId": "ca-app-pub-SECRET)", "not valid JSON"},
        {R"({"ads": {"googleAdManager": {"appId": 42, "bannerAdUnitId": "SECRET"}}})", "ads.googleAdManager.appId"},
    };
    for (const Case& c : cases) {
        logs.clear();
        const AdsConfig config = loadAdsConfig(write(c.text));
        ASSERT_EQ(logs.lines().size(), 1u) << c.text;
        EXPECT_NE(logs.lines()[0].find(c.mustSay), std::string::npos) << logs.lines()[0];
        EXPECT_NE(logs.lines()[0].find("kerbside.json"), std::string::npos);
        EXPECT_EQ(logs.lines()[0].find("SECRET"), std::string::npos) << logs.lines()[0];
        EXPECT_EQ(config.googleAdManager.appId, "");
    }
    logs.clear();
    EXPECT_EQ(loadAdsConfig(dir.path() + "/missing.json").vendorGameId, "");
    EXPECT_TRUE(logs.contains("not found"));
}

}  // namespace
