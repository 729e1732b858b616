// The finish in a real level: the car put down in its spot (real trigger, real physics) fills
// the HOLD bar over the 2 s check, and only a passed check says PARKED!; taken out of the spot
// mid-check, the physics world's own exit empties the bar and no park is claimed. Once the level
// is over, its spot no longer counts: out and back in finishes nothing a second time.
#include <gtest/gtest.h>

#include "ads/GoogleAdManager.h"
#include "level/SceneManagerScript.h"
#include "platform/core/Lookup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "support/RealLevel.h"
#include "support/SceneQueries.h"

namespace {

using testing_support::entityNamed;
using testing_support::shown;

class HoldBarFlow : public testing_support::RealLevel {
protected:
    HoldBarFlow() { load(2); }
    float filled() { return entityNamed("HoldFill")->getComponent<platform::RectTransform>()->sizeDelta.x; }
};

TEST_F(HoldBarFlow, FillsWhileTheCarStandsInItsSpotUntilTheLevelIsPassed) {
    driveToSpot();
    EXPECT_FALSE(shown("HoldBar")) << "not before the car stands in the spot";
    putCarAt(spot());
    seconds(1.0);
    ASSERT_TRUE(shown("HoldBar"));
    const float full = 250.f;
    EXPECT_NEAR(filled(), full * 0.5f, full * 0.06f) << "half of the 2 s";
    seconds(1.1);
    EXPECT_TRUE(shown("LevelPassed")) << "a full bar is a finished check";
}

TEST_F(HoldBarFlow, EmptiesWhenTheCarLeavesItsSpotMidCheck) {
    const platform::Vec3 clear = driveToSpot();
    putCarAt(spot());
    seconds(1.0);
    ASSERT_TRUE(shown("HoldBar"));
    putCarAt(clear);  // the last marker it passed: open ground
    seconds(0.2);
    EXPECT_FALSE(shown("HoldBar")) << "the exit from the spot cancels the check";
    EXPECT_FLOAT_EQ(filled(), 0.f);
    seconds(2.0);
    EXPECT_FALSE(shown("LevelPassed"));
}

TEST_F(HoldBarFlow, SaysHoldWhileTheCheckRunsAndParkedOnlyOnceItHasPassed) {
    const platform::Vec3 clear = driveToSpot();
    putCarAt(spot());
    double elapsed = 0.0;
    for (double at : {0.3, 0.7, 1.4}) {
        seconds(at - elapsed);
        elapsed = at;
        ASSERT_TRUE(shown("HoldBar")) << at << " s into the check";
        EXPECT_EQ(entityNamed("HoldLabel")->getComponent<platform::Text>()->text, "HOLD");
        EXPECT_FALSE(shown("ParkedBanner")) << at << " s: the car may still roll out";
    }
    putCarAt(clear);
    seconds(0.2);
    EXPECT_FALSE(shown("ParkedBanner")) << "a cancelled check claims no park";

    putCarAt(spot());  // the spot is offered again
    seconds(2.1);
    ASSERT_TRUE(shown("LevelPassed"));
    EXPECT_TRUE(shown("ParkedBanner")) << "the passed check";
}

TEST_F(HoldBarFlow, AFinishedLevelIsNotFinishedAgainByLeavingAndReenteringItsSpot) {
    const platform::Vec3 clear = driveToSpot();
    putCarAt(spot());
    seconds(2.1);
    ASSERT_TRUE(shown("LevelPassed"));
    closeAnyInterstitial();
    const int requests = platform::findComponent<GoogleAdManager>()->adCounter;
    constexpr int kNoRating = 7;  // no rating writes it, so a second finish would show
    save::writeInt(save::kStar, kNoRating);

    for (int time = 0; time < 2; ++time) {  // pushed out by traffic and rolling back, twice
        putCarAt(clear);
        seconds(0.5);
        putCarAt(spot());
        seconds(2.5);
    }
    EXPECT_EQ(platform::findComponent<GoogleAdManager>()->adCounter, requests) << "no second interstitial request";
    EXPECT_EQ(save::readInt(save::kStar), kNoRating) << "no second rating";
    EXPECT_TRUE(shown("LevelPassed"));
}

}  // namespace
