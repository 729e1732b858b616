// Level controller: which car starts where, the marker sequence, the finish check and its
// cancellation, the paint handshake and the unlock writes of a pass.
#include <gtest/gtest.h>

#include "ads/GoogleAdManager.h"
#include "garage/CarColorHandler.h"
#include "level/PointAtScript.h"
#include "level/SceneManagerScript.h"
#include "level/UIButtonController.h"
#include "platform/core/Clock.h"
#include "platform/render/MeshRenderer.h"
#include "save/PrefKeys.h"
#include "support/LevelFixture.h"
#include "vehicle/CarCollisionControllerScript.h"

using namespace platform;
using testing_support::LevelFixture;
using testing_support::LevelOptions;
using testing_support::RaiseCounter;

namespace {

// Adds the result panels, the siren count and a pose check to the level fixture. The panels are
// read through the manager, so these helpers need a loaded level.
class LevelController : public LevelFixture {
protected:
    bool passed() const { return shown(manager().levelPassed); }
    bool failed() const { return shown(manager().levelFailed); }
    int sirenPlays() const { return int(rig.controls->sourceSiren->playCount()); }
    // A failed ASSERT here returns from this helper only; the calling test carries on, already
    // marked as failed. The yaw is compared in degrees, and pitch and roll have to stay 0, so a
    // tilted car fails too.
    void expectPose(const Vec3& position, float yaw) {
        ASSERT_NE(shownCar(), nullptr);
        const Transform& t = shownCar()->transform();
        EXPECT_NEAR(glm::distance(t.position(), position), 0.f, 1e-4f);
        EXPECT_NEAR(t.eulerAngles().y, yaw, 1e-3f);
        EXPECT_NEAR(t.eulerAngles().x, 0.f, 1e-3f);
        EXPECT_NEAR(t.eulerAngles().z, 0.f, 1e-3f);
    }
};

struct CarCase {
    int stored;  // -1: never written
    int shownIndex;
    int sirens;
};

class LevelControllerCar : public LevelController, public ::testing::WithParamInterface<CarCase> {};

TEST_P(LevelControllerCar, ShowsOnlyTheStoredCarAndAnnouncesThePoliceCar) {
    const CarCase c = GetParam();
    // The -1 case leaves the key out altogether, which tests the controller's own default rather
    // than a stored 0.
    if (c.stored >= 0) prefs.setInt(save::kPlayerNumber, c.stored);
    loadLevel();
    EXPECT_EQ(shownCar(), cars[std::size_t(c.shownIndex)]);
    EXPECT_EQ(manager().playerNumber, c.shownIndex);
    EXPECT_EQ(manager().selectedPlayer, c.shownIndex);
    EXPECT_EQ(sirenPlays(), c.sirens);
}

// A missing key and a stored 9 both end on car 0, and only car 3 sounds the siren, once per level
// start.
INSTANTIATE_TEST_SUITE_P(Roster, LevelControllerCar,
                         ::testing::Values(CarCase{-1, 0, 0}, CarCase{2, 2, 0}, CarCase{3, 3, 1}, CarCase{9, 0, 0}));

struct PoseCase {
    const char* scene;
    int showTutorial;  // -1: never written
    bool tutorialPose;
};

class LevelControllerPose : public LevelController, public ::testing::WithParamInterface<PoseCase> {};

// The heading is 135 in every case, so the lesson moves the car to another place but keeps the
// start yaw.
TEST_P(LevelControllerPose, TutorialPoseOnlyInLevelOneBeforeTheLessonIsDone) {
    const PoseCase c = GetParam();
    if (c.showTutorial >= 0) prefs.setInt(save::kShowTutorial, c.showTutorial);
    LevelOptions options;
    options.scene = c.scene;
    options.startYaw = 135.f;
    loadLevel(options);
    expectPose(c.tutorialPose ? SceneManagerScript::kTutorialPosition : options.startPosition, 135.f);
}

// The tutorial key has to be missing or 0 and the scene has to be level 1. Levels 2 and 21 with a
// stored 0 show that an unfinished lesson alone does not move the car.
INSTANTIATE_TEST_SUITE_P(Levels, LevelControllerPose,
                         ::testing::Values(PoseCase{"parking_lot_level01", -1, true},
                                           PoseCase{"parking_lot_level01", 0, true},
                                           PoseCase{"parking_lot_level01", 1, false},
                                           PoseCase{"parking_lot_level02", 0, false},
                                           PoseCase{"parking_lot_level21", 0, false}));

TEST_F(LevelController, EndOfTutorialRunsLevelStartAgainAndKeepsTheReachedMarker) {
    prefs.setInt(save::kPlayerNumber, 3);
    LevelOptions options;
    options.scene = "parking_lot_level01";
    loadLevel(options);
    EXPECT_EQ(sirenPlays(), 1);
    // Reaching one marker before the restart gives the test progress to lose: destinationNumber
    // has to stay 1 and marker 1 has to stay the one drawn.
    enterMarker();
    // Moves the car off both known poses, so the pose check below can pass only if the event
    // really puts it back.
    shownCar()->transform().setPosition({1.f, 2.f, 3.f});

    prefs.setInt(save::kShowTutorial, 1);  // as the lesson's end writes it
    CanvasManagerScript::OnEndOfTutorial.raise();
    expectPose(options.startPosition, options.startYaw);
    // The level start runs again in full, so the police car is announced a second time.
    EXPECT_EQ(sirenPlays(), 2);
    EXPECT_TRUE(drawn(markers[1]));
    EXPECT_EQ(manager().destinationNumber, 1);

    CanvasManagerScript::OnEndOfTutorial.raise();  // the skip path raises it twice
    expectPose(options.startPosition, options.startYaw);
    EXPECT_TRUE(drawn(markers[1]));
    EXPECT_FALSE(drawn(markers[0]));
}

TEST_F(LevelController, MarkersAreOfferedOneAtATimeInOrder) {
    loadLevel();
    EXPECT_EQ(manager().getDestination(), markers[0]);
    // After k entries only markers[k] is drawn and offered as the destination. The loop stops
    // before the last marker is entered, which is why no pass and no stopped countdown may be seen
    // after it.
    for (std::size_t reached = 1; reached < markers.size(); ++reached) {
        enterMarker();
        for (std::size_t i = 0; i < markers.size(); ++i) EXPECT_EQ(drawn(markers[i]), i == reached);
        EXPECT_EQ(manager().getDestination(), markers[reached]);
    }
    EXPECT_FALSE(passed());
    EXPECT_FALSE(hud().stopCountdown);
}

TEST_F(LevelController, SingleMarkerLevelFinishesTwoSecondsAfterEnteringIt) {
    LevelOptions options;
    options.markers = 1;
    loadLevel(options);
    RaiseCounter results(SceneManagerScript::OnCallGameOver);
    runGameSeconds(3.0);
    enterMarker();
    // Entering the last marker stops the clock, hides the marker and clears the destination at
    // once; only the result waits for the two seconds.
    EXPECT_TRUE(hud().stopCountdown);
    EXPECT_FALSE(drawn(markers[0]));
    EXPECT_FALSE(manager().lookat);
    EXPECT_EQ(manager().getDestination(), nullptr);

    // 1.98 s leaves the wait just unfinished and the single frame after it completes it, which
    // pins the delay from both sides.
    runGameSeconds(1.98);
    EXPECT_FALSE(passed());
    runGameFrames(1);
    EXPECT_TRUE(passed());
    EXPECT_FALSE(failed());
    EXPECT_EQ(results.count, 1);
}

// The picture claims the park: never while the car may still roll out.
TEST_F(LevelController, FinishPictureShowsForTwoSecondsOnceTheCheckHasPassed) {
    LevelOptions options;
    options.markers = 1;
    loadLevel(options);
    enterMarker();
    Entity* picture = manager().animationImage.get();
    // Counted from entering the marker, the picture is off at 1.98 s, on at 2.02 s, still on at
    // 3.98 s and off at 4.02 s. Its own two seconds therefore begin when the check passes, not
    // when the marker is reached.
    runGameSeconds(1.98);
    EXPECT_FALSE(picture->activeSelf());
    runGameSeconds(0.04);
    EXPECT_TRUE(picture->activeSelf());
    runGameSeconds(1.96);
    EXPECT_TRUE(picture->activeSelf());
    runGameSeconds(0.04);
    EXPECT_FALSE(picture->activeSelf());
}

TEST_F(LevelController, FurtherReachedEventsWhileFinishingOnlyCount) {
    LevelOptions options;
    options.markers = 2;
    loadLevel(options);
    RaiseCounter stops(SceneManagerScript::OnActionStopCountdown);
    RaiseCounter results(SceneManagerScript::OnCallGameOver);
    // The second entry reaches the last of the two markers and starts the finish check. The two
    // entries made a second later raise destinationNumber to 4 but send no second stop event.
    enterMarker();
    enterMarker();
    runGameSeconds(1.0);
    enterMarker();
    enterMarker();
    EXPECT_EQ(manager().destinationNumber, 4);
    EXPECT_EQ(stops.count, 1);
    // This makes 2.0 s since the last marker was reached. A check restarted by the later events
    // would be due only at 3.0 s, so a pass at this point belongs to the first one.
    runGameSeconds(1.0);  // the first check, not a restarted one, decides
    EXPECT_TRUE(passed());
    // Runs past the time at which a second check would have ended; the result event must still
    // have been raised only once.
    runGameSeconds(3.0);
    EXPECT_EQ(results.count, 1);
}

TEST_F(LevelController, LeavingTheLastMarkerInTimeOffersItAgainAndTheLevelCanStillFinish) {
    loadLevel();
    enterMarker();
    enterMarker();
    runGameSeconds(5.0);
    enterMarker();
    runGameSeconds(1.5);  // the pointer has hidden itself by now
    ASSERT_FALSE(rig.pointer->entity().activeSelf());
    // The clock stands still while the check runs, so this value is what the countdown has to
    // continue from after the cancel.
    const float leftAtCancel = hud().timeInSec;

    leaveMarker();
    // A cancel undoes what reaching the marker did: the marker is drawn again, it is the
    // destination again and the pointer gets its target back.
    EXPECT_FALSE(manager().finishCheckRunning);
    EXPECT_TRUE(drawn(markers.back()));
    EXPECT_EQ(manager().getDestination(), markers.back());
    EXPECT_TRUE(manager().lookat);
    // Three seconds outlast the rest of the cancelled wait, so no pass may appear, while the clock
    // has to lose more than one second.
    runGameSeconds(3.0);
    EXPECT_FALSE(passed());
    EXPECT_LT(hud().timeInSec, leftAtCancel - 1.f);  // the countdown runs on
    EXPECT_TRUE(rig.pointer->entity().activeSelf());
    EXPECT_EQ(rig.pointer->lookAt.get(), markers.back());

    // Entering again starts a new full wait; the 1.5 s spent in the marker earlier do not count
    // towards it.
    enterMarker();
    EXPECT_FALSE(drawn(markers.back()));
    runGameSeconds(2.0);
    EXPECT_TRUE(passed());
}

TEST_F(LevelController, LeavingTheLastMarkerInTimeLetsTheLevelTimeOut) {
    LevelOptions options;
    options.markers = 1;
    options.levelTime = 0.1f;  // 6 s
    loadLevel(options);
    enterMarker();
    runGameSeconds(1.0);
    leaveMarker();
    // Seven seconds outlast the whole 6 s clock, so the time-out has to come if the countdown
    // started again after the cancel. LevelTime then ends at exactly 0.
    runGameSeconds(7.0);
    EXPECT_TRUE(failed());
    EXPECT_FALSE(passed());
    EXPECT_EQ(manager().LevelTime, 0.f);
}

TEST_F(LevelController, ACancelledFinishDuringTheLessonStartsNoCountdown) {
    LevelOptions options;
    options.scene = "parking_lot_level01";
    options.markers = 1;
    // The tutorial key is missing in level 1, so the lesson is on and the clock has not started. A
    // cancelled finish may only resume a countdown that was running, so the time has to stay at
    // 60.
    loadLevel(options);
    enterMarker();
    runGameSeconds(1.0);
    leaveMarker();
    EXPECT_TRUE(drawn(markers[0]));
    runGameSeconds(3.0);
    EXPECT_FALSE(hud().countdownTicking());
    EXPECT_EQ(hud().timeInSec, 60.f);
    ASSERT_TRUE(click("SkipTutorial"));  // the lesson's end starts it as usual
    runGameSeconds(1.0);
    EXPECT_EQ(hud().timeInSec, 59.f);
}

TEST_F(LevelController, LeavingAMarkerAfterThePassChangesNothing) {
    LevelOptions options;
    options.markers = 1;
    loadLevel(options);
    enterMarker();
    // 2.5 s is past the two-second check, so the result is already decided. Leaving then must not
    // take the cancel path, which would bring back the marker, the pointer target and the clock.
    runGameSeconds(2.5);
    ASSERT_TRUE(passed());
    leaveMarker();
    EXPECT_FALSE(drawn(markers[0]));
    EXPECT_FALSE(manager().lookat);
    EXPECT_TRUE(hud().stopCountdown);
}

TEST_F(LevelController, PauseFreezesTheFinishCheckAndThePicture) {
    LevelOptions options;
    options.markers = 1;
    loadLevel(options);
    enterMarker();
    runGameSeconds(0.2);
    ASSERT_TRUE(click("onPause"));
    EXPECT_EQ(Time::timeScale(), 0.f);
    // The wait counts game time, and at time scale 0 these ten seconds add nothing to it.
    runGameSeconds(10.0);
    EXPECT_FALSE(passed());
    EXPECT_FALSE(manager().animationImage->activeSelf());
    ASSERT_TRUE(click("onPlay"));
    // 0.2 s before the pause and 1.76 s after it make 1.96 s, just short of the two seconds; the
    // next 0.06 s bring it to 2.02 s and the pass.
    runGameSeconds(1.76);
    EXPECT_FALSE(passed());
    runGameSeconds(0.06);
    EXPECT_TRUE(passed());
}

TEST_F(LevelController, PaintsTheStoredColourOrTheDefaultRed) {
    loadLevel();
    struct Paint {
        std::vector<Color32> got;
        void set(Color32 c) { got.push_back(c); }
    } paint;
    // The event is static and outlives this local listener, so it has to be unsubscribed before
    // paint goes out of scope.
    CarColorHandler::OnActionSetColor.subscribe(&paint, &Paint::set);
    // The first call finds no colour keys and announces the default 195, 0, 0. The second reads
    // the three keys written in between, so the stored colour is looked up at every call and not
    // kept from the start.
    manager().CarColorHandlerReady();
    prefs.setInt(save::kRed, 12);
    prefs.setInt(save::kGreen, 200);
    prefs.setInt(save::kBlue, 99);
    manager().CarColorHandlerReady();
    CarColorHandler::OnActionSetColor.unsubscribe(&paint, &Paint::set);
    EXPECT_EQ(paint.got, (std::vector<Color32>{{195, 0, 0, 255}, {12, 200, 99, 255}}));
}

TEST_F(LevelController, TheShownCarIsPaintedWithTheStoredColourWhenItsPaintIsReady) {
    prefs.setInt(save::kPlayerNumber, 1);
    LevelOptions options;
    options.paintableCars = true;
    loadLevel(options);
    // No test code raises the colour event here: the car's paint reports ready while the level
    // loads, and the manager answers with the colour. The default is also written to the three
    // keys, as the checks below show.
    const Color painted = cars[1]->getComponent<MeshRenderer>()->material(0)->color;
    EXPECT_EQ(painted, (Color32{195, 0, 0, 255}.toColor()));
    EXPECT_EQ(prefs.getInt(save::kRed), 195);
    EXPECT_EQ(prefs.getInt(save::kGreen), 0);
    EXPECT_EQ(prefs.getInt(save::kBlue), 0);
}

struct UnlockCase {
    const char* scene;
    bool armedBefore;  // an earlier pass already armed the next level's animation
    int next;          // 0: nothing unlocked
};

class LevelControllerUnlock : public LevelController, public ::testing::WithParamInterface<UnlockCase> {};

// An unlock is written on every pass, but the animation is armed only if the next level's armed
// key is not set yet. The city controller differs in this: it arms the animation each time.
TEST_P(LevelControllerUnlock, APassUnlocksTheNextLevelAndArmsItsAnimationOnce) {
    const UnlockCase c = GetParam();
    // Marks the lesson as done, so level 1 runs like the other levels here.
    prefs.setInt(save::kShowTutorial, 1);
    for (int level = 2; level <= 30; ++level)
        if (save::isLockable(level)) prefs.setInt(save::unlockAnimKey(level), 7);
    if (c.armedBefore) prefs.setInt(save::animArmedKey(c.next), 1);
    LevelOptions options;
    options.scene = c.scene;
    options.markers = 1;
    loadLevel(options);
    enterMarker();
    runGameSeconds(2.0);
    ASSERT_TRUE(passed());
    for (int level = 2; level <= 30; ++level) {
        if (!save::isLockable(level)) continue;
        // For a first pass of level 1, level 2 ends with unlock 1, animation 1 and armed 1. With
        // the animation armed before, it ends with 1, 7 and 1. The other lockable levels stay at
        // 0, 7 and 0.
        const bool unlocked = level == c.next;
        EXPECT_EQ(prefs.getInt(save::levelUnlockKey(level)), unlocked ? 1 : 0) << level;
        EXPECT_EQ(prefs.getInt(save::unlockAnimKey(level)), unlocked && !c.armedBefore ? 1 : 7) << level;
        EXPECT_EQ(prefs.getInt(save::animArmedKey(level)), unlocked ? 1 : 0) << level;
    }
    // The pass has to save its writes itself, so nothing is left pending once the result is shown.
    EXPECT_EQ(prefs.unsavedCount(), 0u);
}

// Levels 20 and 30 have next 0, which matches no level in the loop, so every lockable level has to
// keep its starting values.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelControllerUnlock,
    ::testing::Values(UnlockCase{"parking_lot_level01", false, 2}, UnlockCase{"parking_lot_level01", true, 2},
                      UnlockCase{"parking_lot_level07", false, 8}, UnlockCase{"parking_lot_level19", false, 20},
                      UnlockCase{"parking_lot_level20", false, 0}, UnlockCase{"parking_lot_level21", false, 22},
                      UnlockCase{"parking_lot_level29", true, 30}, UnlockCase{"parking_lot_level30", false, 0}));

TEST_F(LevelController, ATimeOutAfterThePassLeavesBothPanels) {
    LevelOptions options;
    options.markers = 1;
    loadLevel(options);
    enterMarker();
    runGameSeconds(2.0);
    ASSERT_TRUE(passed());
    // Forces the time-out by hand, because the clock has been stopped since the marker was
    // reached.
    manager().LevelTime = 0.f;
    CanvasManagerScript::OnTimeOver.raise();
    EXPECT_TRUE(passed());
    EXPECT_FALSE(failed());
}

TEST_F(LevelController, AsksTheAdManagerForAnInterstitialOnPauseAndAtEveryResult) {
    LevelOptions options;
    options.markers = 1;
    options.levelTime = 0.1f;
    loadLevel(options);
    EXPECT_EQ(adManager->adCounter, 0);
    ASSERT_TRUE(click("onPause"));
    EXPECT_EQ(adManager->adCounter, 1);
    // Resuming adds no request: the count stands at 1 here and reaches 3 through the time-out and
    // the finish check, one each.
    ASSERT_TRUE(click("onPlay"));
    runGameSeconds(6.5);  // the time-out tick is waiting
    enterMarker();
    runGameSeconds(3.0);  // the time-out, then the finish check, each decide
    EXPECT_EQ(adManager->adCounter, 3);
}

TEST_F(LevelController, LeavingTheLevelLeavesNoHandlerBehind) {
    loadLevel();
    // The events are static and survive the level, so a handler left subscribed would later be
    // called on a destroyed object. Unloading early makes this visible inside the test.
    TearDown();
    EXPECT_FALSE(CarCollisionControllerScript::OnDestinationReached.hasSubscribers());
    EXPECT_FALSE(CanvasManagerScript::OnTimeOver.hasSubscribers());
    EXPECT_FALSE(SceneManagerScript::OnCallGameOver.hasSubscribers());
    log::Capture capture;
    // With no subscriber left the raise is only logged, which shows that nothing of the old level
    // still answers it.
    enterMarker();
    EXPECT_TRUE(capture.contains("OnDestinationReached null"));
}

}  // namespace
