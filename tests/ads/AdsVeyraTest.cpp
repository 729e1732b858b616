// The vendor video wrapper: initialise at start, show only when ready, the three results, and the
// placement that never changes.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "platform/core/Log.h"

using namespace platform::ads;
using ads_testing::AdsFixture;

namespace {

// Drives the video wrapper against the scripted ads backend, without the ad manager. Each test
// starts a fresh component, sets whether a video is ready, asks for a show and then delivers a
// result by hand. What the wrapper did is read from the backend's records, the stored preferences
// and the log.
class AdsVeyraTest : public AdsFixture {
protected:
    void startVeyra(const std::string& placementField = AdsVeyra::kPlacement) {
        engine.scenes().unloadAll();
        loadScene("Veyra", [&](platform::Scene& s) {
            veyra = &s.createEntity("Ads").addComponent<AdsVeyra>();
            veyra->veyraAdsGameId = "game";
            veyra->veyraAdsVideoPlacementId = placementField;
        });
    }
};

TEST_F(AdsVeyraTest, InitialisesTheServiceWithTheGameIdAtStart) {
    startVeyra();
    EXPECT_EQ(ads.vendorGameIds, std::vector<std::string>{"game"});
}

TEST_F(AdsVeyraTest, NothingReadyShowsNothingAndLeavesTheGarageButtonsAlone) {
    startVeyra();
    // 7 is an arbitrary marker: any write to the key would replace it.
    prefs.setInt(save::kActivateGarageVideoButtons, 7);
    veyra->ShowRewardedAd();
    runFrames(2);
    EXPECT_EQ(ads.count("vendor.show"), 0u);
    EXPECT_EQ(prefs.getInt(save::kActivateGarageVideoButtons), 7);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(AdsVeyraTest, ResultsLogAndOnlyAFinishedVideoEnablesTheGarageButtons) {
    struct Case {
        ShowResult result;
        std::string line;  // as it appears in the log file, level first
        int buttons;       // "activateGarageVideoButtons" afterwards (-1: never written)
        std::size_t initialisations;
    };
    const Case cases[] = {
        {ShowResult::Finished, "info: The ad was successfully shown.", 1, 2},
        {ShowResult::Skipped, "info: The ad was skipped before reaching the end.", -1, 1},
        {ShowResult::Failed, "error: The ad failed to be shown.", -1, 1},
    };
    testing_support::TempDir dir;
    const std::string logFile = dir.path() + "/kerbside.log";
    for (const Case& c : cases) {
        // Cases share one store, so the 1 left by Finished must be reset before Skipped and
        // Failed; saving here starts the unsaved count from zero.
        prefs.setInt(save::kActivateGarageVideoButtons, -1);
        prefs.save();
        startVeyra();
        // Drops the initialisation made at start, so only those caused by the result are counted
        // below.
        ads.vendorGameIds.clear();
        ads.setVendorReady(true);
        veyra->ShowRewardedAd();
        ASSERT_EQ(ads.pendingShows(), 1u);
        // The log file is attached only around the result, so the text read back belongs to this
        // step.
        platform::log::setFile(logFile);
        ads.finishShow(c.result);
        runFrames(1);
        platform::log::setFile({});
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find(c.line + "\n"), std::string::npos) << text.str();
        EXPECT_EQ(prefs.getInt(save::kActivateGarageVideoButtons), c.buttons) << c.line;
        // Zero after Finished means the new button value was saved as well as set.
        EXPECT_EQ(prefs.unsavedCount(), 0u);
        // Adding 1 restores the cleared start: Finished gives 1 + 1 = 2, the other results 0 + 1 =
        // 1.
        EXPECT_EQ(ads.vendorGameIds.size() + 1, c.initialisations) << "finished re-initialises the service";
        // Emptied so that a later case cannot match a line left by an earlier one.
        std::ofstream(logFile, std::ios::trunc);
    }
}

TEST_F(AdsVeyraTest, ThePlacementIsAlwaysRewardedVideo) {
    startVeyra("somethingElse");
    ads.setVendorReady(true);
    veyra->ShowRewardedAd();
    // A single ShowRewardedAd call leaves two placement records, and neither carries the field's
    // "somethingElse".
    EXPECT_EQ(ads.vendorPlacements, (std::vector<std::string>{"rewardedVideo", "rewardedVideo"}));
}

TEST_F(AdsVeyraTest, AResultArrivingAfterTheComponentIsGoneIsDropped) {
    startVeyra();
    ads.setVendorReady(true);
    veyra->ShowRewardedAd();
    // The component is destroyed while its show is still pending, so the result comes back to
    // nobody.
    engine.scenes().unloadAll();
    ads.finishShow(ShowResult::Finished);
    runFrames(1);
    EXPECT_FALSE(logs.contains("successfully"));
}

}  // namespace
