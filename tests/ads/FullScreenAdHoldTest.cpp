// The hold full-screen ads put on the game: it starts when an interstitial opens or a rewarded
// video is shown, game time stands still under it whatever the time scale, and it ends only when
// the last ad up has gone, whatever the order they close in.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/FullScreenAdHold.h"
#include "platform/core/Clock.h"

using namespace platform::ads;
using ads_testing::AdsFixture;

namespace {

class FullScreenAdHoldTest : public AdsFixture {
protected:
    FullScreenAdHoldTest() {
        startManager([](GoogleAdManager& m) { m.entity().addComponent<FullScreenAdHold>(); });
        ads.setVendorReady(true);
        interstitial().loaded = true;
    }
    // Reports reach the game at the next frame, as the SDK's do.
    void deliver(platform::ads::AdEvents& ad, AdEvent event) {
        ads.report(ad, event);
        runFrames(1);
    }
    // Whether game time ran over a few frames.
    bool clockRuns() {
        const double before = platform::Time::now();
        runFrames(5);
        return platform::Time::now() > before;
    }
};

TEST_F(FullScreenAdHoldTest, HoldsTheClockUntilTheLastAdUpHasClosed) {
    ASSERT_TRUE(clockRuns());
    manager->ShowInterstitial();
    deliver(interstitial(), AdEvent::Opening);
    veyra->ShowRewardedAd();
    platform::Time::setTimeScale(1.f);  // a handler leaving a scene sets the scale: the hold stays
    EXPECT_FALSE(clockRuns());

    deliver(interstitial(), AdEvent::Closed);
    EXPECT_FALSE(clockRuns()) << "the video is still up";
    ads.finishShow(ShowResult::Skipped);
    EXPECT_TRUE(clockRuns());

    deliver(ads.video(), AdEvent::Opening);  // the SDK's own video holds alike
    EXPECT_FALSE(clockRuns());
    deliver(ads.video(), AdEvent::Closed);
    EXPECT_TRUE(clockRuns());
}

TEST_F(FullScreenAdHoldTest, AVideoThatFailsToShowLetsGoWithItsResult) {
    veyra->ShowRewardedAd();
    EXPECT_FALSE(clockRuns());
    ads.finishShow(ShowResult::Failed);
    EXPECT_TRUE(clockRuns());
}

}  // namespace
