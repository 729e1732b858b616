// The first-level lesson: hints appear and go by frame counts of the tutorial keys, the arrow and
// timer hints follow on game time, then the screen fades and the level starts again at its start
// pose. Skip ends it at once. The pedal and wheel writes are made here as the controls make them.
#include <gtest/gtest.h>

#include "level/CanvasManagerScript.h"
#include "level/SceneManagerScript.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "progress/PrefKeys.h"
#include "support/LevelFixture.h"
#include "vehicle/CarUserControlMobile.h"

using namespace platform;
using testing_support::LevelFixture;
using testing_support::LevelOptions;
using testing_support::RaiseCounter;

namespace {

class Tutorial : public LevelFixture {
protected:
    void loadLessonLevel(int selection = 0, const char* scene = "parking_lot_level01") {
        prefs.setInt(progress::kSelection, selection);
        LevelOptions options;
        options.scene = scene;
        loadLevel(options);
    }
    // What the accelerator, the reverse pedal and the wheel write when used.
    void pressAccelerator() { prefs.setInt(progress::kGasTutorialLive, 0); }
    void pressReverse() {
        prefs.setInt(progress::kAccTutorialLive, 0);
        prefs.setInt(progress::kSteeringTutorialLive, 1);
    }
    void releaseWheel() {
        prefs.setInt(progress::kSteeringTutorialLive, 0);
        prefs.setInt(progress::kArrowTutorialLive, 1);
    }
    // Runs frames until `frame` frames have run since the level loaded.
    void untilFrame(int frame) {
        ASSERT_GE(frame, framesRun_);
        runGameFrames(frame - framesRun_);
        framesRun_ = frame;
    }
    Vec3 carPosition() const { return shownCar()->transform().position(); }

private:
    int framesRun_ = 0;
};

struct LayoutCase {
    int selection;
    int reverseReleases;  // raised by the lesson for the standard layout only
};

class TutorialLayout : public Tutorial, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TutorialLayout, StepsFollowTheFrameCountsThenTheFadeRestartsTheLevel) {
    const bool standard = GetParam().selection == 0;
    loadLessonLevel(GetParam().selection);
    CanvasManagerScript& h = hud();
    const auto gasHint = standard ? h.gasTutorialLive : h.gasTutorialLiveLeft;
    const auto reverseHint = standard ? h.brakeTutorialLive : h.brakeTutorialLiveLeft;
    const auto steeringHint = standard ? h.steeringTutorialLive : h.steeringTutorialLiveLeft;
    const auto otherGasHint = standard ? h.gasTutorialLiveLeft : h.gasTutorialLive;
    RaiseCounter releases(CanvasManagerScript::OnTutorialReleaseReverse);
    RaiseCounter ends(CanvasManagerScript::OnEndOfTutorial);
    EXPECT_EQ(prefs.getInt(progress::kGasTutorialLive), 1);
    EXPECT_NEAR(glm::distance(carPosition(), SceneManagerScript::kTutorialPosition), 0.f, 1e-4f);

    untilFrame(1);
    EXPECT_TRUE(shown(h.skipTutorial));
    EXPECT_FALSE(shown(h.imageFade));
    EXPECT_FALSE(h.countdownTicking());
    untilFrame(49);
    EXPECT_FALSE(shown(gasHint));
    untilFrame(50);
    EXPECT_TRUE(shown(gasHint));
    EXPECT_FALSE(shown(otherGasHint));
    untilFrame(60);
    pressAccelerator();
    untilFrame(74);
    EXPECT_EQ(releases.count, 0);
    untilFrame(75);  // the reverse step's counter passes 75 once at every lesson start
    EXPECT_EQ(releases.count, GetParam().reverseReleases);
    untilFrame(159);
    EXPECT_TRUE(shown(gasHint));
    EXPECT_EQ(prefs.getInt(progress::kAccTutorialLive), 0);
    untilFrame(160);
    EXPECT_FALSE(shown(gasHint));
    EXPECT_EQ(prefs.getInt(progress::kAccTutorialLive), 1);
    untilFrame(210);
    EXPECT_FALSE(shown(reverseHint));
    untilFrame(211);
    EXPECT_TRUE(shown(reverseHint));

    untilFrame(220);
    pressReverse();
    untilFrame(294);
    EXPECT_TRUE(shown(reverseHint));
    untilFrame(295);
    EXPECT_FALSE(shown(reverseHint));
    EXPECT_EQ(releases.count, 2 * GetParam().reverseReleases);
    untilFrame(319);
    EXPECT_FALSE(shown(steeringHint));
    untilFrame(320);
    EXPECT_TRUE(shown(steeringHint));

    untilFrame(330);
    releaseWheel();
    untilFrame(579);
    EXPECT_TRUE(shown(steeringHint));
    untilFrame(580);
    EXPECT_FALSE(shown(steeringHint));

    runGameSeconds(2.0);
    EXPECT_TRUE(shown(h.arrowTutorialLive));
    runGameSeconds(3.0);
    EXPECT_FALSE(shown(h.arrowTutorialLive));
    runGameSeconds(2.0);
    EXPECT_TRUE(shown(h.timerTutorialLive));
    runGameSeconds(3.0);
    EXPECT_FALSE(shown(h.timerTutorialLive));
    EXPECT_FALSE(h.countdownTicking());
    runGameSeconds(1.0);
    EXPECT_TRUE(h.countdownTicking());
    EXPECT_EQ(prefs.getInt(progress::kShowTutorial), 1);
    EXPECT_FALSE(shown(h.skipTutorial));
    EXPECT_TRUE(shown(h.imageFade));
    EXPECT_EQ(ends.count, 0);

    runGameSeconds(2.0);
    EXPECT_EQ(ends.count, 0);
    EXPECT_GT(h.fadeImage->color.a, 0.5f);
    runGameSeconds(2.0);
    EXPECT_EQ(ends.count, 1);
    EXPECT_FALSE(shown(h.imageFade));
    EXPECT_NEAR(glm::distance(carPosition(), LevelOptions{}.startPosition), 0.f, 1e-4f);
    runGameSeconds(5.0);
    EXPECT_EQ(ends.count, 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TutorialLayout, ::testing::Values(LayoutCase{0, 1}, LayoutCase{1, 0}));

class TutorialWithCars : public Tutorial {
protected:
    TutorialWithCars() { engine.addSystem<PhysicsWorld>(); }
};

TEST_F(TutorialWithCars, TheLessonLetsGoOfTheReversePedalAtFrameSeventyFive) {
    LevelOptions options;
    options.scene = "parking_lot_level01";
    options.realCars = true;
    loadLevel(options);
    auto* pedals = shownCar()->getComponent<CarUserControlMobile>();
    pedals->RevClicked();
    runGameFrames(74);
    EXPECT_TRUE(pedals->reverse);
    runGameFrames(1);
    EXPECT_FALSE(pedals->reverse);
}

TEST_F(TutorialWithCars, SkippingPutsTheMovingCarBackAtTheStartStandingStill) {
    LevelOptions options;
    options.scene = "parking_lot_level01";
    options.realCars = true;
    loadLevel(options);
    runGameSeconds(1.0);  // settled on its wheels at the lesson's pose
    shownCar()->getComponent<RigidBody>()->setVelocity({0.f, 0.f, 8.f});
    runGameFrames(10);
    ASSERT_GT(glm::distance(carPosition(), SceneManagerScript::kTutorialPosition), 1.f);
    ASSERT_TRUE(click("SkipTutorial"));
    runGameFrames(2);
    const Vec3 start = LevelOptions{}.startPosition;
    EXPECT_LT(glm::distance(Vec2(carPosition().x, carPosition().z), Vec2(start.x, start.z)), 0.1f);
    EXPECT_LT(glm::length(shownCar()->getComponent<RigidBody>()->velocity()), 1.f);
}

TEST_F(Tutorial, AnEarlyPressSkipsTheAcceleratorHintAndMovesOnAHundredFramesLater) {
    loadLessonLevel();
    untilFrame(10);
    pressAccelerator();
    untilFrame(109);
    EXPECT_EQ(prefs.getInt(progress::kAccTutorialLive), 0);
    untilFrame(110);
    EXPECT_EQ(prefs.getInt(progress::kAccTutorialLive), 1);
    untilFrame(200);
    EXPECT_FALSE(shown(hud().gasTutorialLive));
}

TEST_F(Tutorial, ReleasingTheWheelBeforeItsHintStartsNoArrowHints) {
    loadLessonLevel();
    untilFrame(10);
    pressReverse();
    untilFrame(50);
    releaseWheel();  // 40 frames on the wheel: its hint never came
    untilFrame(300);
    runGameSeconds(12.0);
    EXPECT_FALSE(shown(hud().arrowTutorialLive));
    EXPECT_EQ(prefs.getInt(progress::kShowTutorial), 0);
    EXPECT_FALSE(hud().countdownTicking());
}

TEST_F(Tutorial, SkipEndsTheLessonAtOnceAndTheFadeStartsTheLevelASecondTime) {
    loadLessonLevel();
    RaiseCounter ends(CanvasManagerScript::OnEndOfTutorial);
    untilFrame(55);
    ASSERT_TRUE(shown(hud().gasTutorialLive));
    ASSERT_TRUE(click("SkipTutorial"));
    EXPECT_EQ(ends.count, 1);
    EXPECT_EQ(prefs.getInt(progress::kShowTutorial), 1);
    EXPECT_TRUE(hud().countdownTicking());
    EXPECT_NEAR(glm::distance(carPosition(), LevelOptions{}.startPosition), 0.f, 1e-4f);
    for (const auto& hint : {hud().gasTutorialLive, hud().brakeTutorialLive, hud().steeringTutorialLive,
                             hud().arrowTutorialLive, hud().timerTutorialLive, hud().gasTutorialLiveLeft,
                             hud().brakeTutorialLiveLeft, hud().steeringTutorialLiveLeft, hud().skipTutorial})
        EXPECT_FALSE(shown(hint));
    EXPECT_TRUE(shown(hud().imageFade));

    shownCar()->transform().setPosition({5.f, 0.f, 5.f});
    runGameSeconds(4.0);
    EXPECT_EQ(ends.count, 2);
    EXPECT_NEAR(glm::distance(carPosition(), LevelOptions{}.startPosition), 0.f, 1e-4f);
    EXPECT_FALSE(shown(hud().skipTutorial));
}

struct NoLessonCase {
    const char* scene;
    int showTutorial;
};

class NoLesson : public Tutorial, public ::testing::WithParamInterface<NoLessonCase> {};

TEST_P(NoLesson, TheCountdownRunsFromTheStartWithoutSkipHintsOrFade) {
    prefs.setInt(progress::kShowTutorial, GetParam().showTutorial);
    LevelOptions options;
    options.scene = GetParam().scene;
    loadLevel(options);
    EXPECT_TRUE(hud().countdownTicking());
    runGameSeconds(3.0);
    EXPECT_EQ(hud().countdown->text, "57");
    EXPECT_FALSE(shown(hud().skipTutorial));
    EXPECT_FALSE(shown(hud().imageFade));
    EXPECT_FALSE(shown(hud().gasTutorialLive));
}

INSTANTIATE_TEST_SUITE_P(Levels, NoLesson,
                         ::testing::Values(NoLessonCase{"parking_lot_level01", 1}, NoLessonCase{"parking_lot_level02", 0},
                                           NoLessonCase{"parking_lot_level21", 0}));

TEST_F(Tutorial, FinishingTheFirstLevelDuringTheLessonRatesThreeStars) {
    LevelOptions options;
    options.scene = "parking_lot_level01";
    options.markers = 1;
    loadLevel(options);
    runGameSeconds(20.0);
    enterMarker();
    runGameSeconds(2.0);
    EXPECT_TRUE(shown(manager().levelPassed));
    EXPECT_EQ(prefs.getInt(progress::kStar), 3);
    EXPECT_EQ(hud().gameOverTime, 60);
}

}  // namespace
