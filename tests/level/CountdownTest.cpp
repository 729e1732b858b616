// The HUD's countdown: one tick a second of game time, red and beeping from 15, the time-out one
// tick after 0, frozen by pause, and stopped (after the tick already waiting) by the finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/CanvasManagerScript.h"
#include "level/SceneManagerScript.h"
#include "platform/core/Clock.h"
#include "save/PrefKeys.h"
#include "support/LevelFixture.h"

using namespace platform;
using testing_support::LevelFixture;
using testing_support::LevelOptions;
using testing_support::RaiseCounter;

namespace {

constexpr Color kRed{1.f, 0.f, 0.f, 1.f};

// Runs the HUD's countdown in game time and reads its text, colour and beeps.
class Countdown : public LevelFixture {
protected:
    const Text& text() const { return *hud().countdown; }
    int beeps() const { return int(hud().sourceBeep->playCount()); }
    // The first argument is in minutes, whatever the method's name suggests: 0.25 gives 15
    // seconds.
    void loadSeconds(float levelMinutes, int markerCount = 3) {
        LevelOptions options;
        options.levelTime = levelMinutes;
        options.markers = markerCount;
        loadLevel(options);
    }
};

// The stored music setting and the beeps expected over a full countdown: 0 lets it beep, 1 keeps
// it silent.
struct BeepCase {
    int music;
    int beeps;
};

class CountdownBeeps : public Countdown, public ::testing::WithParamInterface<BeepCase> {};

TEST_P(CountdownBeeps, OneMinuteCountsDownTurnsRedAtFifteenAndTimesOutAfterZero) {
    prefs.setInt(save::kMusic, GetParam().music);
    loadSeconds(1.f);
    RaiseCounter timeOuts(CanvasManagerScript::OnTimeOver);
    EXPECT_EQ(hud().totalTime, 60);
    for (int shown = 59; shown >= 0; --shown) {
        runGameSeconds(1.0);
        ASSERT_EQ(text().text, std::to_string(shown));
        // Compares both ways, so red that comes too early, at 16, fails just like red that comes
        // too late.
        EXPECT_EQ(text().color == kRed, shown <= 15) << shown;
    }
    EXPECT_EQ(beeps(), GetParam().beeps);
    EXPECT_EQ(timeOuts.count, 0);
    // Together with the single frame after it this brackets the tick that follows 0, which is the
    // one that raises the time-out.
    runGameSeconds(0.98);
    EXPECT_EQ(timeOuts.count, 0);
    runGameFrames(1);
    EXPECT_EQ(timeOuts.count, 1);
    EXPECT_EQ(manager().LevelTime, 0.f);
    EXPECT_TRUE(shown(manager().levelFailed));
    // The chain must have ended with the time-out; a further tick would raise it a second time.
    runGameSeconds(5.0);
    EXPECT_EQ(timeOuts.count, 1);
}

// 16 beeps, because the ticks from 15 down to 0 count both ends.
INSTANTIATE_TEST_SUITE_P(Music, CountdownBeeps, ::testing::Values(BeepCase{0, 16}, BeepCase{1, 0}));

// The starting 15 is not a tick, so the first beep belongs to 14.
TEST_F(Countdown, AFifteenSecondLevelShowsFourteenInRedWithABeepFirst) {
    loadSeconds(0.25f);
    EXPECT_EQ(hud().totalTime, 15);
    runGameSeconds(1.0);
    EXPECT_EQ(text().text, "14");
    EXPECT_EQ(text().color, kRed);
    EXPECT_EQ(beeps(), 1);
}

TEST_F(Countdown, FractionalSecondsShowTheirDecimals) {
    loadSeconds(0.5125f);  // 30.75 s
    EXPECT_EQ(hud().totalTime, 30);
    runGameSeconds(1.0);
    EXPECT_EQ(text().text, "29.75");
}

TEST_F(Countdown, PauseDelaysTheWaitingTickByThePausedTime) {
    loadSeconds(1.f);
    runGameSeconds(0.5);
    ASSERT_TRUE(click("onPause"));
    EXPECT_TRUE(shown(hud().Pause));
    runGameSeconds(7.0);
    EXPECT_EQ(text().text, "60");
    ASSERT_TRUE(click("onPlay"));
    EXPECT_FALSE(shown(hud().Pause));
    // With the 0.5 s before the pause this makes 0.98 s of running time, just short of the tick;
    // the next 0.04 s passes it.
    runGameSeconds(0.48);
    EXPECT_EQ(text().text, "60");
    runGameSeconds(0.04);
    EXPECT_EQ(text().text, "59");
}

TEST_F(Countdown, TheTickWaitingWhenTheFinishBeginsStillCountsThenTheChainStops) {
    loadSeconds(1.f, 1);
    RaiseCounter timeOuts(CanvasManagerScript::OnTimeOver);
    // Ten ticks have passed and the eleventh is half a second away, so it is already waiting when
    // the marker is entered.
    runGameSeconds(10.5);
    EXPECT_EQ(text().text, "50");
    enterMarker();
    runGameSeconds(0.6);
    EXPECT_EQ(text().text, "49");
    // Far longer than the 49 seconds left, so a chain still alive would have reached the time-out.
    runGameSeconds(120.0);
    EXPECT_EQ(text().text, "49");
    EXPECT_FALSE(hud().countdownTicking());
    EXPECT_EQ(timeOuts.count, 0);
}

TEST_F(Countdown, ASecondStartRequestWhileTickingIsIgnored) {
    LevelOptions options;
    options.scene = "parking_lot_level01";
    loadLevel(options);
    runGameFrames(1);                    // the lesson shows its skip button
    ASSERT_TRUE(click("SkipTutorial"));  // starts the countdown
    ASSERT_TRUE(hud().countdownTicking());
    // A second chain would count twice a second, and the text would read 58 instead of 59 after
    // the first second.
    hud().SkipTutorial();  // asks again
    runGameSeconds(1.0);
    EXPECT_EQ(text().text, "59");
    runGameSeconds(1.0);
    EXPECT_EQ(text().text, "58");
}

}  // namespace
