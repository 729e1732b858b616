// The result: star bands, what a pass, a failure and a video continue show and store, and the
// points they book.
#include <gtest/gtest.h>

#include <charconv>

#include "ads/GoogleAdManager.h"
#include "level/CanvasManagerScript.h"
#include "level/LevelResult.h"
#include "level/PointController.h"
#include "level/SceneManagerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "save/PrefKeys.h"
#include "support/LevelFixture.h"

using namespace platform;
using testing_support::LevelFixture;
using testing_support::LevelOptions;
using testing_support::RaiseCounter;

namespace {

// The web build formats the countdown by printf: it must write what the desktop's C++ library
// writes for every kind of value (120 once came out as "1.2e+02" there).
TEST(CountdownText, WritesTheShortestFormTheLibraryWrites) {
    // The list mixes whole numbers, fractions, a negative and values on both sides of the switch
    // to exponent form: 120 stays "120", while 1e10 is shorter as "1e+10".
    for (const float seconds :
         {150.f, 120.f, 100.f, 59.f, 7.f, 1.f, 0.f, 14.5f, 47.25f, 0.1f, 0.0001f, 105.00001f, 2.5e7f, 1e10f, -3.f}) {
        char buf[64];
        // to_chars writes no terminating zero, so the string is built from the returned end.
        const auto end = std::to_chars(buf, buf + sizeof buf, seconds).ptr;
        EXPECT_EQ(level::countdownText(seconds), std::string(buf, end)) << seconds;
    }
}

// Both borders belong to the lower band: 30 of 60 is two stars and 31 three, 20 of 60 is one star
// and 21 two. With an odd total, half of 17 is 8.5, so 8 rates two and 9 three.
TEST(StarBands, EveryFinishRatesAndTheBandsMeetAtHalfAndThird) {
    struct Case {
        int left, total, stars;
    };
    const Case cases[] = {{60, 60, 3}, {31, 60, 3}, {30, 60, 2}, {29, 60, 2}, {21, 60, 2}, {20, 60, 1},
                          {19, 60, 1}, {0, 60, 1},  {45, 60, 3}, {25, 60, 2}, {10, 60, 1}, {8, 17, 2},
                          {9, 17, 3},  {5, 17, 1},  {0, 1, 1},   {1, 1, 3}};
    for (const Case& c : cases) EXPECT_EQ(level::starsFor(c.left, c.total), c.stars) << c.left << " of " << c.total;
}

// Adds the steps these tests share. Preferences that a level should find are set before
// loadOneMarker, and finishAfter needs a level already loaded.
class LevelResult : public LevelFixture {
protected:
    // Drives into the single marker after `drivingSeconds` and waits out the finish check.
    void finishAfter(double drivingSeconds) {
        runGameSeconds(drivingSeconds);
        enterMarker();
        // Long enough for the finish check to run out and the result to be decided. The countdown
        // can still lose a tick meanwhile, so the rated time may be a second less than at entry.
        runGameSeconds(2.0);
    }
    // The level number comes with the scene name: "parking_lot_level05" stores its result under 5
    // and unlocks 6. Time is in minutes, so 0.1 means a countdown of 6 seconds.
    void loadOneMarker(const std::string& scene = "parking_lot_level05", float minutes = 1.f) {
        LevelOptions options;
        options.scene = scene;
        options.levelTime = minutes;
        options.markers = 1;
        loadLevel(options);
    }
    // The cleared and failed screens have separate button sets, so this also requires that the
    // failed screen's retry and video buttons are gone.
    bool clearedButtonsShown() const {
        return shown(hud().retryButtonCleared) && shown(hud().levelsButtonCleared) &&
               shown(hud().settingsButtonCleared) && shown(hud().rateUsButtonCleared) && !shown(hud().retryButton) &&
               !shown(hud().rewardVideoButton);
    }
    bool failedButtonsShown() const {
        return shown(hud().retryButton) && shown(hud().levelsButton) && shown(hud().settingsButton) &&
               shown(hud().rateUsButton) && shown(hud().rewardVideoButton) && !shown(hud().retryButtonCleared);
    }
    // Counts the stars visible at this moment; they appear one after another, so the answer
    // depends on the time since the result.
    int starsShown() const {
        int n = 0;
        for (const auto& s : hud().star) n += shown(s) ? 1 : 0;
        return n;
    }
    int starSounds() const { return int(hud().sourceWin->playCount()); }
    // A running total, so the tests compare it with a value taken after loading rather than with
    // zero.
    int musicPlays() const { return int(audioService->getComponent<AudioSource>()->playCount()); }
};

TEST_F(LevelResult, APassShowsTheClearedScreenRatesStoresAndShowsTheStarsOneByOne) {
    // A different rating left from earlier, so the 2 expected below shows that this finish
    // overwrote it.
    prefs.setInt(save::kStar, 3);
    loadOneMarker();
    EXPECT_EQ(prefs.getInt(save::kShowChar), 1);
    const int musicBefore = musicPlays();
    RaiseCounter countPoints(CanvasManagerScript::OnActionCountPoint);
    finishAfter(35.0);  // 25 s left when the marker is entered, 24 after the waiting tick

    EXPECT_TRUE(shown(hud().GameOver));
    EXPECT_TRUE(clearedButtonsShown());
    EXPECT_EQ(hud().gameOverTime, 24);
    // 24 of 60 seconds lies above a third and not above half, which gives two stars.
    EXPECT_EQ(prefs.getInt(save::kStar), 2);
    // This key gets 1 although two stars were earned; the count itself is kept under bestStarsKey.
    EXPECT_EQ(prefs.getInt(save::levelStarKey(5)), 1);
    EXPECT_EQ(prefs.getInt(save::kShowChar), 0);
    EXPECT_EQ(prefs.getInt(save::bestStarsKey(5)), 2);
    EXPECT_EQ(prefs.getInt(save::kMainScore), 2);
    EXPECT_EQ(hud().score->scoreBoard->text, "2");
    EXPECT_EQ(countPoints.count, 1);
    EXPECT_EQ(musicPlays(), musicBefore + 1);
    EXPECT_EQ(Time::timeScale(), 1.f);

    // No star is up when the result appears; the first comes within 2 seconds and the second half
    // a second later, when the first one's effect has gone.
    EXPECT_EQ(starsShown(), 0);
    runGameSeconds(2.0);
    EXPECT_EQ(starsShown(), 1);
    EXPECT_TRUE(shown(hud().starEffect[0]));
    runGameSeconds(0.5);
    EXPECT_EQ(starsShown(), 2);
    EXPECT_FALSE(shown(hud().starEffect[0]));
    // At half a second per star a third would long have appeared, so this shows that the sequence
    // stops at the rating.
    runGameSeconds(5.0);
    EXPECT_EQ(starsShown(), 2);
    EXPECT_EQ(starSounds(), 2);
    EXPECT_FALSE(shown(hud().starEffect[1]));
}

// A kill during the finish must never keep the stars without the score or the unlock.
TEST_F(LevelResult, AFinishSavesItsUnlockStarsAndScoresAsOneTransaction) {
    loadOneMarker();
    runGameSeconds(1.0);
    enterMarker();
    // Taken after the marker is entered, so saves made while loading or driving are not counted.
    const std::size_t before = prefs.transactions();
    runGameSeconds(2.0);
    ASSERT_TRUE(shown(hud().GameOver));
    // Only one transaction happened since then, so a result split over several saves fails here.
    EXPECT_EQ(prefs.transactions() - before, 1u);
    for (const std::string& key :
         {std::string(save::kStar), save::levelUnlockKey(6), save::bestStarsKey(5), std::string(save::kMainScore),
          std::string(save::kScoreBasic), save::levelStarKey(5)})
        EXPECT_GT(prefs.getInt(key), 0) << key;
}

TEST_F(LevelResult, WithMusicOffTheStarsComeSilentlyAndTheMusicStaysOff) {
    // 1 means music off; the other tests leave the key unset and do hear the stars.
    prefs.setInt(save::kMusic, 1);
    loadOneMarker();
    const int musicBefore = musicPlays();
    finishAfter(1.0);
    runGameSeconds(5.0);
    EXPECT_EQ(starsShown(), 3);
    EXPECT_EQ(starSounds(), 0);
    EXPECT_EQ(musicPlays(), musicBefore);
}

TEST_F(LevelResult, FinishingOnTheLastTickRatesOneStar) {
    loadOneMarker("parking_lot_level05", 0.1f);  // 6 s
    // Entered with a tick still to spend: the time reaches 0 during the check, yet no time-out
    // tick was pending at entry, so the level passes. Zero seconds left still rates one star.
    finishAfter(5.5);                            // "0" is shown while the finish check runs
    EXPECT_EQ(hud().gameOverTime, 0);
    EXPECT_EQ(prefs.getInt(save::kStar), 1);
    EXPECT_TRUE(shown(manager().levelPassed));
}

TEST_F(LevelResult, ATimeOutShowsTheFailedScreenAndStoresNoResult) {
    loadOneMarker("parking_lot_level05", 0.1f);
    RaiseCounter countPoints(CanvasManagerScript::OnActionCountPoint);
    // Six ticks bring the 6 seconds down to 0, and the time-out follows one tick later.
    runGameSeconds(7.0);
    EXPECT_TRUE(shown(hud().GameOver));
    EXPECT_TRUE(shown(manager().levelFailed));
    EXPECT_TRUE(failedButtonsShown());
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(prefs.getInt(save::kStar, -1), -1);
    EXPECT_EQ(prefs.getInt(save::levelStarKey(5)), 0);
    EXPECT_EQ(prefs.getInt(save::levelUnlockKey(6)), 0);
    EXPECT_EQ(prefs.getInt(save::kShowChar), 0);
    // The event is raised for a failure too, although no points are booked.
    EXPECT_EQ(countPoints.count, 1);
}

TEST_F(LevelResult, AVideoAfterATimeOutPassesTheLevelWithThreeStarsBookedOnce) {
    // Non-zero starting values, so the checks can tell "not booked yet" from "booked": the score
    // must stay at 10 until the popup closes.
    prefs.setInt(save::kStar, 2);
    prefs.setInt(save::levelStarKey(12), 2);
    prefs.setInt(save::kMainScore, 10);
    loadOneMarker("parking_lot_level12", 0.1f);
    runGameSeconds(7.0);
    ASSERT_TRUE(failedButtonsShown());
    // Created after the time-out, so the failure's own events are left out and the zero expected
    // at the end speaks for the video alone.
    RaiseCounter rewards(CanvasManagerScript::OnActionAddedVideoReward);
    RaiseCounter countPoints(CanvasManagerScript::OnActionCountPoint);

    GoogleAdManager::OnActionVideoRewarded.raise();  // whichever service showed the video
    EXPECT_TRUE(shown(hud().rewardPage));
    EXPECT_EQ(hud().scoreReward->text, "10");
    EXPECT_TRUE(manager().levelPassed->activeSelf());
    EXPECT_FALSE(manager().levelFailed->activeSelf());
    EXPECT_FALSE(shown(hud().GameOver)) << "the popup's LEVEL PASSED! stands alone, not over LEVEL CLEARED!";
    // The unlock is stored at once, while the stars and points wait for the popup to close.
    EXPECT_EQ(prefs.getInt(save::levelUnlockKey(13)), 1);
    EXPECT_EQ(prefs.getInt(save::unlockAnimKey(13)), 1);
    EXPECT_EQ(prefs.getInt(save::animArmedKey(13)), 1);
    EXPECT_EQ(prefs.getInt(save::kStar), 2) << "nothing is booked before the pop-up has shown its stars";
    EXPECT_EQ(prefs.getInt(save::levelStarKey(12)), 2);
    EXPECT_EQ(hud().rewardPointText->text, "+3");

    // Adds up three looks, about 0.1, 0.6 and 1.1 seconds after the reward. They must find one,
    // two and three stars, 6 in all.
    int videoStars = 0;
    for (int step = 0; step < 3; ++step) {
        runGameSeconds(step == 0 ? 0.1 : 0.5);
        for (const auto& s : hud().starVideo) videoStars += shown(s) ? 1 : 0;
    }
    EXPECT_EQ(videoStars, 1 + 2 + 3);
    EXPECT_EQ(rewards.count, 0);
    EXPECT_FALSE(shown(hud().GameOver));
    runGameSeconds(1.5);
    EXPECT_FALSE(shown(hud().rewardPage));
    EXPECT_TRUE(shown(hud().GameOver)) << "the cleared card with its buttons once the popup has closed";
    EXPECT_TRUE(clearedButtonsShown());
    EXPECT_EQ(starsShown(), 3);
    EXPECT_EQ(rewards.count, 1);
    // Level 12 had no best rating stored, so all three stars are an improvement: 10 + 3 = 13.
    EXPECT_EQ(prefs.getInt(save::kMainScore), 13);
    EXPECT_EQ(hud().score->scoreBoard->text, "13");
    // Booked as the three stars shown: the level button gets them, the sums their improvement.
    EXPECT_EQ(prefs.getInt(save::kStar), 3);
    EXPECT_EQ(prefs.getInt(save::levelStarKey(12)), 1);
    EXPECT_EQ(prefs.getInt(save::bestStarsKey(12)), 3);
    EXPECT_EQ(prefs.getInt(save::kScoreBasic), 3);
    // Waits well past the popup to catch a second booking.
    runGameSeconds(5.0);
    EXPECT_EQ(rewards.count, 1);
    EXPECT_EQ(countPoints.count, 0);
    EXPECT_EQ(prefs.getInt(save::kMainScore), 13) << "booked once";
}

// Unlike a marker entered just before 0, here the time-out tick is already waiting at entry, and
// entering does not cancel it.
TEST_F(LevelResult, ATickWaitingOnTimeOutWhenTheFinishBeginsFailsTheLevel) {
    loadOneMarker("parking_lot_level05", 0.1f);
    RaiseCounter results(SceneManagerScript::OnCallGameOver);
    runGameSeconds(6.5);  // "0" shown, the time-out tick waiting
    enterMarker();
    runGameSeconds(0.6);
    EXPECT_TRUE(shown(manager().levelFailed));
    runGameSeconds(2.0);  // the finish check decides again: still no time left
    EXPECT_TRUE(shown(manager().levelFailed));
    EXPECT_FALSE(shown(manager().levelPassed));
    // One result from the time-out tick and one from the finish check, and the second must not
    // turn the failure into a pass.
    EXPECT_EQ(results.count, 2);
    EXPECT_EQ(prefs.getInt(save::levelUnlockKey(6)), 0);
}

TEST_F(LevelResult, CityLevelsUnlockTheirOwnChainAndScoreIntoTheCityScore) {
    // The scene name still says parking lot; it is the number 21 that makes this a city level.
    loadOneMarker("parking_lot_level21");
    finishAfter(1.0);
    EXPECT_EQ(prefs.getInt(save::levelUnlockKey(22)), 1);
    EXPECT_EQ(prefs.getInt(save::unlockAnimKey(22)), 1);
    EXPECT_EQ(prefs.getInt(save::animArmedKey(22)), 1);
    EXPECT_EQ(prefs.getInt(save::levelStarKey(21)), 1);
    EXPECT_EQ(prefs.getInt(save::kStar), 3);
    EXPECT_EQ(prefs.getInt(save::kScoreLondon), 3);
    EXPECT_EQ(prefs.getInt(save::kScoreBasic), 0);
    // The main score takes city stars as well as parking lot ones.
    EXPECT_EQ(prefs.getInt(save::kMainScore), 3);
}

TEST_F(LevelResult, TheLastLevelOfEachEnvironmentUnlocksNothingButStillRates) {
    for (int level : {20, 30}) {
        SCOPED_TRACE(level);
        // Called by hand so that each round starts without the previous level. The test framework
        // calls it again after the test, so TearDown must bear repeated calls, also with no level
        // loaded.
        TearDown();
        loadOneMarker(save::levelSceneName(level));
        finishAfter(1.0);
        EXPECT_EQ(prefs.getInt(save::levelStarKey(level)), 1);
        EXPECT_EQ(prefs.getInt(save::kStar), 3);
        // After level 20 this looks at 21, the first city level, which finishing the parking lot
        // must not unlock. There is no level 31, so after level 30 it looks at that level's own
        // key.
        EXPECT_EQ(prefs.getInt(save::levelUnlockKey(level + 1 <= 30 ? level + 1 : 30)), 0);
    }
    EXPECT_EQ(prefs.getInt(save::levelUnlockKey(22)), 0);
}

}  // namespace
