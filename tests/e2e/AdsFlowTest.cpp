// Ads in the real game, headless: the start-up services put the banner up, a garage video button
// plays the house video, which unlocks its car only when watched to the end, and pausing a level
// brings the interstitial up on the first and fourth pause only.
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Lookup.h"
#include "platform/input/OperationLookup.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "save/PrefKeys.h"
#include "scenes/SceneCatalog.h"
#include "support/TestSupport.h"

namespace {

class AdsFlow : public ::testing::Test {
protected:
    AdsFlow() : app(testing_support::headlessGame(dir.path())) {
        scenes::createPersistentServices();
        app->engine().loadScene("Garage");
    }
    ~AdsFlow() override { app.reset(); }
    void runSeconds(double seconds) {
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) app->step();
    }
    bool click(const std::string& operation) {
        platform::Button* b = platform::activeButtonFor(operation);
        return b && b->click();
    }
    bool showing(const std::string& name) { return bool(platform::findByName(name)); }

    testing_support::TempDir dir;
    platform::log::Capture logs;
    std::unique_ptr<platform::App> app;
};

TEST_F(AdsFlow, BannerIsUpAndAWatchedVideoUnlocksItsCarButASkippedOneDoesNot) {
    runSeconds(1.0);
    EXPECT_TRUE(showing("HouseAdBannerStrip"));
    ASSERT_EQ(platform::Prefs::getInt(save::kActivateGarageVideoButtons), 1) << "the SDK video loaded";

    ASSERT_TRUE(click("ClickRightArrow"));
    runSeconds(0.1);
    ASSERT_TRUE(click("ClickVideoAdsMustank"));
    runSeconds(0.1);
    ASSERT_TRUE(showing("skipVideo"));
    runSeconds(5.2);
    EXPECT_FALSE(showing("skipVideo"));
    ASSERT_TRUE(click("closeVideo"));
    runSeconds(1.0);
    EXPECT_FALSE(showing("HouseAdVideo"));
    EXPECT_EQ(platform::Prefs::getInt(save::kTurnOffVideoButtonMustank), 1);
    EXPECT_TRUE(logs.contains("The ad was successfully shown."));

    ASSERT_TRUE(click("ClickRightArrow"));
    runSeconds(0.1);
    ASSERT_TRUE(click("ClickVideoAdsPontiac"));
    runSeconds(0.5);
    ASSERT_TRUE(click("skipVideo"));
    runSeconds(1.0);
    EXPECT_EQ(platform::Prefs::getInt(save::kTurnOffVideoButtonPontiac), 0);
    EXPECT_TRUE(logs.contains("The ad was skipped before reaching the end."));
}

TEST_F(AdsFlow, PausingALevelShowsTheInterstitialOnTheFirstAndFourthPause) {
    app->engine().loadScene("parking_lot_level02");
    runSeconds(1.0);
    std::vector<int> shownOn;
    for (int pause = 1; pause <= 5; ++pause) {
        ASSERT_TRUE(click("onPause")) << "pause " << pause;
        runSeconds(0.2);
        if (showing("HouseAdInterstitial")) {
            shownOn.push_back(pause);
            ASSERT_TRUE(click("closeInterstitial"));
            runSeconds(2.0);  // the next interstitial loads after the back-off and the latency
        }
        ASSERT_TRUE(click("onPlay")) << "pause " << pause;
        runSeconds(0.2);
    }
    EXPECT_EQ(shownOn, (std::vector<int>{1, 4}));
}

}  // namespace
