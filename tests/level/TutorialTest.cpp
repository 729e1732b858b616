// The first-level lesson: hints appear and go by how long the tutorial keys have held their
// values, the same at any frame rate; the arrow and timer hints follow on game time, then the screen fades and the
// level starts again at its start pose. Skip ends it at once. The pedal and wheel writes are made here as the controls
// make them.
#include <gtest/gtest.h>

#include "level/CanvasManagerScript.h"
#include "level/SceneManagerScript.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "save/PrefKeys.h"
#include "support/LevelFixture.h"
#include "vehicle/CarUserControlMobile.h"

using namespace platform;
using testing_support::LevelFixture;
using testing_support::LevelOptions;
using testing_support::RaiseCounter;

namespace {

// Plays the lesson by writing preference keys in place of real pedals and a wheel. Each step waits
// on one key, in the order gas, reverse, steering, arrow, and each helper closes one step or opens
// the next as the matching control would.
class Tutorial : public LevelFixture {
protected:
    void loadLessonLevel(int selection = 0, const char* scene = "parking_lot_level01") {
        prefs.setInt(save::kSelection, selection);
        LevelOptions options;
        options.scene = scene;
        loadLevel(options);
    }
    // What the accelerator, the reverse pedal and the wheel write when used.
    void pressAccelerator() { prefs.setInt(save::kGasTutorialLive, 0); }
    // Closes the reverse step and opens the steering step in one go. The accelerator's helper
    // clears its own key only, since the lesson itself sets the reverse key later.
    void pressReverse() {
        prefs.setInt(save::kAccTutorialLive, 0);
        prefs.setInt(save::kSteeringTutorialLive, 1);
    }
    void releaseWheel() {
        prefs.setInt(save::kSteeringTutorialLive, 0);
        prefs.setInt(save::kArrowTutorialLive, 1);
    }
    // Runs frames of `frameSeconds` until `seconds` have passed since the level loaded.
    void until(double seconds) {
        // The target is an absolute time since loading, so a mark already passed runs no frame.
        // Only this loop advances elapsed_; frames run through other helpers are not counted. The
        // small tolerance keeps the rounding of summed frame times from adding one frame too many.
        while (elapsed_ < seconds - 1e-9) {
            runFrames(1, frameSeconds);
            elapsed_ += frameSeconds;
        }
    }
    // The lesson's marks were 60-a-second frame counts.
    static double frames(int count) { return count / 60.0; }
    Vec3 carPosition() const { return shownCar()->transform().position(); }
    // Has to be set before the first call of until, as the timing test does for its frame rates.
    double frameSeconds = kFrame;

private:
    double elapsed_ = 0.0;
};

struct LayoutCase {
    int selection;
    int reverseReleases;  // raised by the lesson for the standard layout only
    double fps;
};

class TutorialLayout : public Tutorial, public ::testing::WithParamInterface<LayoutCase> {};

// Every mark is checked a little before and a little after it: at 30 and at 144 frames a second
// the lesson keeps the pace it has at 60 frames a second.
TEST_P(TutorialLayout, StepsKeepTheirTimingAtAnyFrameRateThenTheFadeRestartsTheLevel) {
    const bool standard = GetParam().selection == 0;
    frameSeconds = 1.0 / GetParam().fps;
    // Wider than one frame at 30 frames a second, about 0.033 s, so a mark noticed one frame late
    // still falls inside the window.
    constexpr double kSlack = 0.05;
    loadLessonLevel(GetParam().selection);
    CanvasManagerScript& h = hud();
    // Selection 0 uses the plain hints and the other layout the ones ending in Left. The other
    // layout's accelerator hint is kept as well, to check that it stays hidden.
    const auto gasHint = standard ? h.gasTutorialLive : h.gasTutorialLiveLeft;
    const auto reverseHint = standard ? h.brakeTutorialLive : h.brakeTutorialLiveLeft;
    const auto steeringHint = standard ? h.steeringTutorialLive : h.steeringTutorialLiveLeft;
    const auto otherGasHint = standard ? h.gasTutorialLiveLeft : h.gasTutorialLive;
    // Both counters are made after loading, so they count only what the lesson raises from here
    // on.
    RaiseCounter releases(CarUserControlMobile::OnTutorialReleaseReverse);
    RaiseCounter ends(CanvasManagerScript::OnEndOfTutorial);
    EXPECT_EQ(prefs.getInt(save::kGasTutorialLive), 1);
    EXPECT_NEAR(glm::distance(carPosition(), SceneManagerScript::kTutorialPosition), 0.f, 1e-4f);

    until(0.1);
    EXPECT_TRUE(shown(h.skipTutorial));
    EXPECT_FALSE(shown(h.imageFade));
    EXPECT_FALSE(h.countdownTicking());
    // 50 frames are 0.833 s, so the accelerator hint is checked at about 0.78 s and 0.88 s.
    until(frames(50) - kSlack);
    EXPECT_FALSE(shown(gasHint));
    until(frames(50) + kSlack);
    EXPECT_TRUE(shown(gasHint));
    EXPECT_FALSE(shown(otherGasHint));
    const double pressedGas = 1.0;
    until(pressedGas);
    pressAccelerator();
    until(frames(75) - kSlack);
    EXPECT_EQ(releases.count, 0);
    until(frames(75) + kSlack);  // the reverse step's counter passes its mark once at every lesson start
    EXPECT_EQ(releases.count, GetParam().reverseReleases);
    // The press at 1.0 s plus 100 frames puts the reverse step at 2.667 s. There the accelerator
    // hint goes and the lesson sets the reverse key to 1; the hint for it follows 51 frames later,
    // at about 3.52 s.
    const double reverseStep = pressedGas + frames(100);
    until(reverseStep - kSlack);
    EXPECT_TRUE(shown(gasHint));
    EXPECT_EQ(prefs.getInt(save::kAccTutorialLive), 0);
    until(reverseStep + kSlack);
    EXPECT_FALSE(shown(gasHint));
    EXPECT_EQ(prefs.getInt(save::kAccTutorialLive), 1);
    until(reverseStep + frames(51) - kSlack);
    EXPECT_FALSE(shown(reverseHint));
    until(reverseStep + frames(51) + kSlack);
    EXPECT_TRUE(shown(reverseHint));

    // The reverse pedal is used at 3.667 s. Its hint goes 75 frames later, at about 4.92 s, and
    // the steering hint comes after 100 frames, at about 5.33 s.
    const double pressedReverse = reverseStep + 1.0;
    until(pressedReverse);
    pressReverse();
    until(pressedReverse + frames(75) - kSlack);
    EXPECT_TRUE(shown(reverseHint));
    until(pressedReverse + frames(75) + kSlack);
    EXPECT_FALSE(shown(reverseHint));
    // In the standard layout this is the second release: the first came at 1.25 s without any
    // pedal use. The other layout raises none, so its expected count stays 0.
    EXPECT_EQ(releases.count, 2 * GetParam().reverseReleases);
    until(pressedReverse + frames(100) - kSlack);
    EXPECT_FALSE(shown(steeringHint));
    until(pressedReverse + frames(100) + kSlack);
    EXPECT_TRUE(shown(steeringHint));

    const double releasedWheel = pressedReverse + 2.0;
    until(releasedWheel);
    releaseWheel();
    // The wheel is released at 5.667 s, and 250 frames, or 4.167 s, later the steering hint goes.
    // At about 9.83 s the lesson passes from key counts to a routine with fixed waits.
    const double hintsStart = releasedWheel + frames(250);
    until(hintsStart - kSlack);
    EXPECT_TRUE(shown(steeringHint));
    until(hintsStart + kSlack);
    EXPECT_FALSE(shown(steeringHint));

    // The routine's five waits may each end a frame late.
    constexpr double kWaitsSlack = 0.3;
    // From the start of the routine the arrow hint shows from 2 s to 5 s and the timer hint from 7
    // s to 10 s. The countdown starts only at 11 s, so the player loses no time to the lesson.
    until(hintsStart + 2.0 + kWaitsSlack);
    EXPECT_TRUE(shown(h.arrowTutorialLive));
    until(hintsStart + 5.0 + kWaitsSlack);
    EXPECT_FALSE(shown(h.arrowTutorialLive));
    until(hintsStart + 7.0 + kWaitsSlack);
    EXPECT_TRUE(shown(h.timerTutorialLive));
    until(hintsStart + 10.0 + kWaitsSlack);
    EXPECT_FALSE(shown(h.timerTutorialLive));
    EXPECT_FALSE(h.countdownTicking());
    until(hintsStart + 11.0 + kWaitsSlack);
    EXPECT_TRUE(h.countdownTicking());
    EXPECT_EQ(prefs.getInt(save::kShowTutorial), 1);
    EXPECT_FALSE(shown(h.skipTutorial));
    EXPECT_TRUE(shown(h.imageFade));
    // The lesson counts as done and the clock runs already, but the end event waits for the fade,
    // so the car has not been sent back yet.
    EXPECT_EQ(ends.count, 0);

    const double fadeStart = hintsStart + 11.0;
    until(fadeStart + 2.0);
    EXPECT_EQ(ends.count, 0);
    // Two seconds in, the screen is almost black and the event is still held back. By four seconds
    // the event has been raised, the car stands at the start and the fade is hidden again.
    EXPECT_GT(h.fadeImage->color.a, 0.9f);
    until(fadeStart + 4.0);
    EXPECT_EQ(ends.count, 1);
    EXPECT_FALSE(shown(h.imageFade));
    EXPECT_NEAR(glm::distance(carPosition(), LevelOptions{}.startPosition), 0.f, 1e-4f);
    // Five more seconds show that the fade does not repeat and raise the event a second time.
    until(fadeStart + 9.0);
    EXPECT_EQ(ends.count, 1);
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndRates, TutorialLayout,
                         ::testing::Values(LayoutCase{0, 1, 30.0}, LayoutCase{0, 1, 144.0}, LayoutCase{1, 0, 30.0},
                                           LayoutCase{1, 0, 144.0}),
                         [](const auto& info) {
                             // Gives names such as Layout0At30Fps. gtest accepts only letters,
                             // digits and underscores here, and the cast to int drops the decimal
                             // point that the text of a double would contain.
                             return "Layout" + std::to_string(info.param.selection) + "At" +
                                    std::to_string(int(info.param.fps)) + "Fps";
                         });

class TutorialWithCars : public Tutorial {
protected:
    // The physics system joins the engine in the constructor, before any test loads a level with
    // real cars into it.
    TutorialWithCars() { engine.addSystem<PhysicsWorld>(); }
};

TEST_F(TutorialWithCars, TheLessonLetsGoOfTheReversePedalAQuarterPastOneSecondIn) {
    LevelOptions options;
    options.scene = "parking_lot_level01";
    options.realCars = true;
    loadLevel(options);
    DrivingInput& pedals = *shownCar()->getComponent<CarUserControlMobile>()->input;
    // Nobody touches the tutorial keys in this test: the release comes from the lesson's own
    // 75-frame mark at 1.25 s, which lies between the checks at 1.2 s and 1.3 s.
    pedals.press(DrivingInput::Control::Reverse);
    runGameSeconds(1.2);
    EXPECT_TRUE(pedals.held(DrivingInput::Control::Reverse));
    runGameSeconds(0.1);
    EXPECT_FALSE(pedals.held(DrivingInput::Control::Reverse));
}

TEST_F(TutorialWithCars, SkippingPutsTheMovingCarBackAtTheStartStandingStill) {
    LevelOptions options;
    options.scene = "parking_lot_level01";
    options.realCars = true;
    loadLevel(options);
    runGameSeconds(1.0);  // settled on its wheels at the lesson's pose
    // Gives the car a speed that has to be gone after the skip. Putting back the position alone
    // would leave it rolling away from the start.
    shownCar()->getComponent<RigidBody>()->setVelocity({0.f, 0.f, 8.f});
    runGameFrames(10);
    ASSERT_GT(glm::distance(carPosition(), SceneManagerScript::kTutorialPosition), 1.f);
    ASSERT_TRUE(click("SkipTutorial"));
    // Lets the simulation step after the move, so a velocity kept by the body would show up in the
    // checks below.
    runGameFrames(2);
    const Vec3 start = LevelOptions{}.startPosition;
    // Compares only x and z, since a simulated car need not rest at exactly the height of the
    // start pose.
    EXPECT_LT(glm::distance(Vec2(carPosition().x, carPosition().z), Vec2(start.x, start.z)), 0.1f);
    EXPECT_LT(glm::length(shownCar()->getComponent<RigidBody>()->velocity()), 1.f);
}

TEST_F(Tutorial, AnEarlyPressSkipsTheAcceleratorHintAndMovesOnAHundredFramesLater) {
    loadLessonLevel();
    until(0.2);
    // Pressed at 0.2 s, well before the hint's mark at 0.833 s. The next step is counted from the
    // press, not from the hint, and comes at about 1.867 s; the hint must not show up late either.
    pressAccelerator();
    until(0.2 + frames(100) - 0.03);
    EXPECT_EQ(prefs.getInt(save::kAccTutorialLive), 0);
    until(0.2 + frames(100) + 0.03);
    EXPECT_EQ(prefs.getInt(save::kAccTutorialLive), 1);
    until(4.0);
    EXPECT_FALSE(shown(hud().gasTutorialLive));
}

TEST_F(Tutorial, ReleasingTheWheelBeforeItsHintStartsNoArrowHints) {
    loadLessonLevel();
    until(0.2);
    // Opens the steering step at 0.2 s, so its hint would be due at about 1.87 s. The release at
    // 1.0 s comes first.
    pressReverse();
    until(1.0);
    releaseWheel();  // 0.8 s on the wheel: its hint never came
    // 6 s is past the 250-frame mark after the release, at about 5.17 s, and the further 12 s
    // cover the whole 11 s routine. If the routine had started, the countdown would be running and
    // the tutorial key would be 1.
    until(6.0);
    runGameSeconds(12.0);
    EXPECT_FALSE(shown(hud().arrowTutorialLive));
    EXPECT_EQ(prefs.getInt(save::kShowTutorial), 0);
    EXPECT_FALSE(hud().countdownTicking());
}

// Skipping costs nothing: no black screen, no second trip back to the start, no lost clock time.
TEST_F(Tutorial, SkipEndsTheLessonAtOnceWithoutAFadeOrASecondRestart) {
    loadLessonLevel();
    RaiseCounter ends(CanvasManagerScript::OnEndOfTutorial);
    // Waits past 0.833 s, so that a hint is on screen for the skip to remove.
    until(1.1);
    ASSERT_TRUE(shown(hud().gasTutorialLive));
    ASSERT_TRUE(click("SkipTutorial"));
    EXPECT_EQ(ends.count, 1);
    EXPECT_EQ(prefs.getInt(save::kShowTutorial), 1);
    EXPECT_TRUE(hud().countdownTicking());
    EXPECT_NEAR(glm::distance(carPosition(), LevelOptions{}.startPosition), 0.f, 1e-4f);
    for (const auto& hint : {hud().gasTutorialLive, hud().brakeTutorialLive, hud().steeringTutorialLive,
                             hud().arrowTutorialLive, hud().timerTutorialLive, hud().gasTutorialLiveLeft,
                             hud().brakeTutorialLiveLeft, hud().steeringTutorialLiveLeft, hud().skipTutorial})
        EXPECT_FALSE(shown(hint));

    // A place away from both the lesson's pose and the start, so a late second restart would move
    // the car visibly.
    const Vec3 drivenTo{5.f, 0.f, 5.f};
    for (int second = 1; second <= 5; ++second) {
        shownCar()->transform().setPosition(drivenTo);  // the player drives off at once
        runGameSeconds(1.0);
        // An active but almost transparent fade image is allowed; only one that really darkens the
        // screen fails.
        EXPECT_FALSE(shown(hud().imageFade) && hud().fadeImage->color.a > 0.05f) << "a dark screen at " << second;
        // Exactly one second has to go per second played, starting with the skip itself: 59 after
        // the first turn and 55 after the fifth.
        EXPECT_EQ(hud().timeInSec, 60.f - float(second));
    }
    EXPECT_EQ(ends.count, 1);
    EXPECT_NEAR(glm::distance(carPosition(), drivenTo), 0.f, 1e-4f) << "the car was not put back again";
    EXPECT_FALSE(shown(hud().skipTutorial));
}

// Where `e` comes in the canvas's draw order: each tree parent first, children in order.
int drawIndex(const Entity& root, const Entity& e) {
    // Numbers the nodes parent first: the root is 0, its first child 1, that child's own child 2,
    // and the root's second child 3. A higher number is drawn later and so lies on top. An entity
    // outside the tree gives -1.
    int index = 0;
    int found = -1;
    // A lambda cannot call itself by name, so it is handed to itself as self. The explicit void is
    // needed because a recursive call cannot be made while the return type is still being deduced.
    const auto walk = [&](const auto& self, const Entity& node) -> void {
        if (&node == &e) found = index;
        ++index;
        for (const Entity* child : node.children()) self(self, *child);
    };
    walk(walk, root);
    return found;
}

// The pause page is drawn over the lesson and takes the presses there: a finger on SKIP lands on
// the page until the game is resumed.
TEST_F(Tutorial, ThePausePageCoversTheLessonsHintsAndItsSkipButton) {
    // Presses go through the input system here, whose answer tells whether the control was reached
    // or something drawn above it took the press.
    auto& input = engine.addSystem<InputSystem>();
    loadLessonLevel();
    until(1.1);
    ASSERT_TRUE(shown(hud().gasTutorialLive));
    ASSERT_EQ(input.clickOperation("onPause"), InputSystem::Reach::Done);
    runGameFrames(1);
    ASSERT_TRUE(shown(hud().Pause));
    const Entity& pause = *hud().Pause;
    for (const auto& e :
         {hud().gasTutorialLive, hud().brakeTutorialLive, hud().steeringTutorialLive, hud().arrowTutorialLive,
          hud().timerTutorialLive, hud().gasTutorialLiveLeft, hud().brakeTutorialLiveLeft,
          hud().steeringTutorialLiveLeft, hud().skipTutorial, hud().imageFade})
        EXPECT_LT(drawIndex(*rig.canvas, *e), drawIndex(*rig.canvas, pause)) << e->name() << " is drawn over the page";
    // The button is still active under the page, so the press has to be stopped by the cover
    // alone. The tutorial key staying 0 and the hint staying on show that it had no effect.
    EXPECT_EQ(input.clickOperation("SkipTutorial"), InputSystem::Reach::Covered);
    runGameFrames(1);
    EXPECT_EQ(prefs.getInt(save::kShowTutorial), 0);
    EXPECT_TRUE(shown(hud().gasTutorialLive));

    ASSERT_EQ(input.clickOperation("onPlay"), InputSystem::Reach::Done);
    runGameFrames(1);
    // The same press gets through after resuming, so it was the page that blocked it before.
    EXPECT_EQ(input.clickOperation("SkipTutorial"), InputSystem::Reach::Done);
    runGameFrames(1);
    EXPECT_EQ(prefs.getInt(save::kShowTutorial), 1);
}

struct NoLessonCase {
    const char* scene;
    int showTutorial;
};

class NoLesson : public Tutorial, public ::testing::WithParamInterface<NoLessonCase> {};

TEST_P(NoLesson, TheCountdownRunsFromTheStartWithoutSkipHintsOrFade) {
    prefs.setInt(save::kShowTutorial, GetParam().showTutorial);
    LevelOptions options;
    options.scene = GetParam().scene;
    loadLevel(options);
    EXPECT_TRUE(hud().countdownTicking());
    runGameSeconds(3.0);
    // The clock starts at 60 with the level, so three seconds of play leave 57.
    EXPECT_EQ(hud().countdown->text, "57");
    EXPECT_FALSE(shown(hud().skipTutorial));
    EXPECT_FALSE(shown(hud().imageFade));
    EXPECT_FALSE(shown(hud().gasTutorialLive));
}

// A lesson needs level 1 and a tutorial key that is not 1. The first case fails the second
// condition, the other two the first.
INSTANTIATE_TEST_SUITE_P(Levels, NoLesson,
                         ::testing::Values(NoLessonCase{"parking_lot_level01", 1},
                                           NoLessonCase{"parking_lot_level02", 0},
                                           NoLessonCase{"parking_lot_level21", 0}));

TEST_F(Tutorial, FinishingTheFirstLevelDuringTheLessonRatesThreeStars) {
    LevelOptions options;
    options.scene = "parking_lot_level01";
    options.markers = 1;
    loadLevel(options);
    // Nothing is pressed, so the lesson waits at its first step and the clock stands at 60
    // throughout. That full time becomes the result and earns the three stars.
    runGameSeconds(20.0);
    enterMarker();
    runGameSeconds(2.0);
    EXPECT_TRUE(shown(manager().levelPassed));
    EXPECT_EQ(prefs.getInt(save::kStar), 3);
    EXPECT_EQ(hud().gameOverTime, 60);
}

}  // namespace
