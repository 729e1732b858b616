// The level rig as level builders use it: every HUD operation is bound to a control, the
// driving controls of each layout fit the screen without overlapping, and markers start hidden.
#include <gtest/gtest.h>

#include <vector>

#include "level/LevelRig.h"
#include "level/UIButtonController.h"
#include "platform/core/Lookup.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "save/PrefKeys.h"
#include "support/LevelFixture.h"
#include "vehicle/CarUserControlMobile.h"
#include "vehicle/SteeringWheel.h"

using namespace platform;
using testing_support::LevelFixture;
using testing_support::LevelOptions;

namespace {

// Builds the level scene through the fixture, then checks it through its controls: which
// operations the buttons carry, where the driving controls lie, and what happens when they are
// clicked or pressed. Screen checks go through rectOf, so rectangles and screen are compared in
// the canvas's reference units rather than in device pixels. Two fixtures stand beside this one:
// one builds a rig by hand with no music or ad manager, the other adds physics and real cars for
// the pedals. Systems a test needs are added to the engine before its level is loaded.
class Rig : public LevelFixture {
protected:
    static Rect rectOf(const Entity* e) { return e->getComponent<RectTransform>()->referenceRect(); }
    // The comparisons are strict, so two controls that merely share an edge do not count as
    // overlapping.
    static bool overlap(const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    static bool onScreen(const Rect& r) {
        const Vec2 screen = SafeArea::referenceSize();
        return r.min.x >= 0.f && r.min.y >= 0.f && r.max.x <= screen.x && r.max.y <= screen.y;
    }
    // Gives the first button bound to onPause, or null when there is none; the layout test asserts
    // on that null before it measures anything.
    Entity* pauseButton() const {
        for (const auto& b : findComponents<Button>())
            if (b->boundTo("onPause")) return &b->entity();
        return nullptr;
    }
};

// Gathers the operations of the buttons under the canvas into one list and looks up each expected
// name in it. Further bindings are allowed, and a failure prints the operation that lacks a
// button.
TEST_F(Rig, EveryOperationOfTheLevelScreensIsBoundToAButton) {
    loadLevel();
    std::vector<std::string> bound;
    for (Entity* e : {rig.canvas})
        for (Button* b : e->getComponentsInChildren<Button>(true))
            for (const auto& op : b->operations()) bound.push_back(op);
    for (const char* op : {"onPause", "onPlay", "clickRetry", "GoLevels", "clickOnSettings", "clickOnSettingsBack",
                           "clickSound", "clickMusic", "clickSelectLeft", "clickSelectRight", "clickOnRateUs",
                           "ClickOnVideoAds", "SkipTutorial", "clickNext", "clickCamera"})
        EXPECT_NE(std::find(bound.begin(), bound.end(), op), bound.end()) << op;
}

TEST_F(Rig, DrivingControlsOfBothLayoutsFitTheScreenApartOnEveryShape) {
    SafeArea& screen = engine.addSystem<SafeArea>();
    loadLevel();
    const std::vector<std::vector<Entity*>> layouts = {
        {rig.accelerator, rig.reverse, rig.steeringWheel, rig.brake, pauseButton()},
        {rig.acceleratorLeft, rig.reverseLeft, rig.steeringWheelLeft, rig.brakeLeft, pauseButton()}};
    // 16:9, a 19.5:9 phone, a 4:3 tablet.
    for (const Vec2 size : {Vec2(1280.f, 720.f), Vec2(2340.f, 1080.f), Vec2(1024.f, 768.f)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        // The rectangles are read again after each size change, because the reference size and the
        // anchored positions may differ from shape to shape.
        screen.setScreenSize(size);
        for (const auto& controls : layouts) {
            for (std::size_t i = 0; i < controls.size(); ++i) {
                ASSERT_NE(controls[i], nullptr);
                const Rect r = rectOf(controls[i]);
                EXPECT_TRUE(onScreen(r)) << controls[i]->name();
                // The shorter side counts, so a long but thin control fails too.
                EXPECT_GE(std::min(r.size().x, r.size().y), 90.f) << controls[i]->name();
                // Starting at i + 1 compares each pair once: five controls give ten pairs per
                // layout.
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(overlap(r, rectOf(controls[j]))) << controls[i]->name() << " " << controls[j]->name();
            }
        }
        // The first layout steers on the left and accelerates on the right; the second mirrors it,
        // which the next check proves with the opposite comparison.
        EXPECT_LT(rectOf(rig.steeringWheel).center().x, rectOf(rig.accelerator).center().x);
        EXPECT_GT(rectOf(rig.steeringWheelLeft).center().x, rectOf(rig.acceleratorLeft).center().x);
    }
}

TEST_F(Rig, APauseOnTheGameOverScreenShowsAResumeButtonOnTop) {
    auto& input = engine.addSystem<InputSystem>();
    loadLevel();
    // The clock is emptied along with raising the event, so the controller's remaining time agrees
    // with the game-over state.
    manager().LevelTime = 0.f;
    CanvasManagerScript::OnTimeOver.raise();
    ASSERT_TRUE(click("onPause"));
    Entity* resume = nullptr;
    for (const auto& b : findComponents<Button>())
        if (b->boundTo("onPlay")) resume = &b->entity();
    ASSERT_NE(resume, nullptr);
    // The hit test at the button's centre must return the button itself; a game-over panel drawn
    // over it would be returned instead and the player could not resume.
    EXPECT_EQ(input.controlAt(rectOf(resume).center()), resume);
}

// Started straight in a level with neither the music nor the ad manager: every call to them is
// skipped and the level still plays to its end.
class RigWithoutServices : public testing_support::EngineFixture {};

TEST_F(RigWithoutServices, ALevelPlaysThroughWithoutMusicOrAds) {
    // Declared outside the builder callback, which fills it in, so that its pointers can still be
    // used once the scene is loaded.
    level::LevelRig rig;
    loadScene("parking_lot_level03", [&](Scene& s) {
        level::LevelSpec spec;
        // The time is in minutes: 0.05 x 60 = 3 seconds, so the 5 seconds run below outlast it.
        spec.levelTime = 0.05f;  // 3 s
        for (auto& car : spec.players) car = &s.createEntity("car");
        spec.markers.push_back(&level::addMarker(s, {}, "marker"));
        rig = level::addLevelRig(s, spec);
    });
    // Pausing and resuming comes before the run: if onPlay left the game paused, the time would
    // not run out and the failed screen would stay hidden.
    rig.hud->onPause();
    rig.hud->onPlay();
    runSeconds(5.0);
    EXPECT_TRUE(rig.sceneManager->levelFailed->activeSelf());
    EXPECT_TRUE(rig.hud->GameOver->activeSelf());
    rig.hud->ClickOnVideoAds();
    rig.controls->clickOnSettings();
    rig.controls->clickMusic();
    // The music choice is still stored when there is no manager to act on it.
    EXPECT_EQ(prefs.getInt(save::kMusic), 1);
    rig.controls->clickRetry();
}

TEST_F(Rig, MarkersAreTaggedAndHiddenUntilTheControllerShowsTheFirst) {
    loadLevel();
    for (Entity* m : markers) EXPECT_EQ(m->tag(), "Destination");
    EXPECT_TRUE(markers[0]->activeSelf());
    EXPECT_FALSE(markers[1]->activeSelf());
    EXPECT_FALSE(markers[2]->activeSelf());
}

}  // namespace

namespace {

class RigWithCars : public LevelFixture {
protected:
    // The physics world is added in the constructor, so it exists before a test body loads its
    // level with real cars.
    RigWithCars() { engine.addSystem<PhysicsWorld>(); }
    // Fires only the first trigger bound to the operation and returns; an operation bound nowhere
    // fails the test instead of passing silently.
    static void fire(const std::string& operation, EventTrigger::Type type) {
        for (const auto& trigger : findComponents<EventTrigger>())
            if (trigger->boundTo(operation)) return trigger->fire(type, {});
        ADD_FAILURE() << "nothing bound to " << operation;
    }
};

TEST_F(RigWithCars, PedalsWorkTheShownCarOnly) {
    // Chosen before loading, so the level comes up showing the car at index 4, the last of five;
    // the cars at 0 to 3 must then ignore the pedals.
    prefs.setInt(save::kPlayerNumber, 4);
    LevelOptions options;
    options.realCars = true;
    loadLevel(options);
    auto pedals = [&](int car) { return cars[std::size_t(car)]->getComponent<CarUserControlMobile>(); };
    // What each pedal does to a car's ramps once a few physics steps have run.
    auto moved = [](const CarUserControlMobile& car) { return car.accvalue != 0.f || car.brakeValue != 0.f; };
    for (const char* press : {"AccClicked", "RevClicked", "BrakeClicked"}) {
        SCOPED_TRACE(press);
        fire(press, EventTrigger::Type::PointerDown);
        runFrames(3, platform::Time::fixedDelta());
        EXPECT_TRUE(moved(*pedals(4)));
        for (int other = 0; other < 4; ++other) EXPECT_FALSE(moved(*pedals(other)));
        // All three releases are fired after each press, so a release whose pedal was not down
        // must do no harm either.
        for (const char* release : {"AccReleased", "Revreleased", "BrakeReleased"})
            fire(release, EventTrigger::Type::PointerUp);
        // Sixty steps leave the ramps time to reach exactly zero, which moved() requires since it
        // has no tolerance.
        runFrames(60, platform::Time::fixedDelta());
        EXPECT_FALSE(moved(*pedals(4))) << "let go, the ramps fall back to nothing";
    }
    EXPECT_NE(rig.steeringWheel->getComponent<SteeringWheel>(), nullptr);
    EXPECT_NE(rig.steeringWheelLeft->getComponent<SteeringWheel>(), nullptr);
}

}  // namespace
