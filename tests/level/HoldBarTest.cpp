// The hold bar in the level rig: it empties and hides the moment the car's watcher reports the
// spot left, starts again from nothing, and stands still while the game is paused.
#include "level/HoldBar.h"
#include "platform/core/Clock.h"
#include "platform/core/Lookup.h"
#include "platform/ui/RectTransform.h"
#include "support/LevelFixture.h"

namespace {

class HoldBarTest : public testing_support::LevelFixture {
protected:
    HoldBar& bar() { return *platform::findComponent<HoldBar>(); }
    float fill() { return bar().fill->getComponent<platform::RectTransform>()->sizeDelta.x / bar().fullWidth; }
    bool barShown() { return shown(bar().bar); }
};

TEST_F(HoldBarTest, EmptiesWhenTheCarLeavesAndHoldsStillWhilePaused) {
    testing_support::LevelOptions options;
    options.markers = 1;
    loadLevel(options);
    runGameFrames(1);
    EXPECT_FALSE(barShown());
    enterMarker();
    runGameSeconds(0.6);
    EXPECT_TRUE(barShown());
    EXPECT_NEAR(fill(), 0.3f, 0.02f);
    leaveMarker();
    runGameFrames(1);
    EXPECT_FALSE(barShown());
    EXPECT_FLOAT_EQ(fill(), 0.f);

    enterMarker();
    runGameSeconds(0.4);
    EXPECT_NEAR(fill(), 0.2f, 0.02f) << "from nothing again";
    ASSERT_TRUE(click("onPause"));
    runGameSeconds(1.0);
    EXPECT_NEAR(fill(), 0.2f, 0.02f) << "paused: the check and its bar wait";
    ASSERT_TRUE(click("onPlay"));
    runGameSeconds(1.7);
    EXPECT_TRUE(shown(manager().levelPassed));
}

}  // namespace
