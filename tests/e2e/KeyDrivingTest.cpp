// A real level driven by keys only, as a player's keyboard drives it. A key reaches the wheels
// with no hit test and no lookup by operation, and no device reaches a pedal under the level's
// pages. Each roster car: full
// throttle down the lot's long lane, the brake held to a stop, then away forward again; braking
// must stop every car, four-wheel drive included, and must not leave a rear-driven car stuck.
// A stored car number outside the roster: the camera follows the car that drives. Both worlds
// are fenced in, and a car that still drops below the ground is put back at the start.
#include <functional>
#include <string>

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include "content/InputBindings.h"
#include "level/Speedometer.h"
#include "level/UIButtonController.h"
#include "platform/app/App.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/Lookup.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Text.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "scenes/SceneCatalog.h"
#include "support/SdlEvents.h"
#include "support/TestSupport.h"
#include "vehicle/DrivingInput.h"
#include "vehicle/SmoothFollow.h"

namespace {

// Shared ground for the tests below: start loads a level for a chosen car, script feeds key
// commands while stepping the game, and forwardSpeed reads the outcome from the rigid body. Tests
// may also step the app themselves between scripts, since a key that a script leaves down stays
// held after it returns.
class KeyDriving : public ::testing::Test {
protected:
    // The car number is stored before the scene loads, because the level picks its car from the
    // save while it is being set up. A failed ASSERT in here leaves only this helper, not the
    // calling test, which is why several tests check car again before they use it.
    void start(int playerNumber, const std::string& scene = "parking_lot_level09") {
        scenes::createPersistentServices();
        save::writeInt(save::kPlayerNumber, playerNumber);
        app->engine().loadScene(scene);
        ASSERT_EQ(script("wait seconds 0.5\n"), "");
        car = platform::findWithTag("Player").get();
        ASSERT_NE(car, nullptr);
    }
    testing_support::TempDir dir;
    // Declared after dir because it is built from dir's path; members are destroyed in reverse
    // order, so the game is gone before its data directory is.
    std::unique_ptr<platform::App> app = testing_support::headlessGame(dir.path());
    // Not owned: the entity belongs to the loaded scene, so the pointer must be looked up again by
    // start after a new load.
    platform::Entity* car = nullptr;

    // Runs the commands to their end, one runner step and then one game step at a time, and
    // returns an empty string on success, so callers compare with "". The 2000 steps stop a script
    // that hangs; the longest one here waits 9.2 s in total and has to fit within them.
    std::string script(const std::string& text) {
        platform::ScriptRunner runner(app->engine(), text, "brake.script");
        for (int i = 0; i < 2000 && !runner.step(); ++i) app->step();
        return runner.finished() ? std::string() : runner.error() + " (unfinished)";
    }
    // Velocity projected on the car's nose, in metres per second: negative in reverse, and a
    // purely sideways slide counts as zero.
    float forwardSpeed() const {
        return glm::dot(car->getComponent<platform::RigidBody>()->velocity(), car->transform().forward());
    }
};

// KeyDriving is a plain Test, so the parameter comes in through WithParamInterface; that lets the
// TEST_F cases share the same fixture without a parameter.
class KeyDrivenBrake : public KeyDriving, public ::testing::WithParamInterface<int> {};

TEST_P(KeyDrivenBrake, BrakesFromFullSpeedToAStopAndDrivesAwayForward) {
    start(GetParam());
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(script("key W down\nwait seconds 3\n"), "");
    const float top = forwardSpeed();
    EXPECT_GT(top, 7.f) << "car " << GetParam() << " should be well under way";
    ASSERT_EQ(script("key W up\nkey Space down\nwait seconds 5\n"), "");
    // The absolute value makes a car that creeps backwards under the brake fail too.
    EXPECT_LT(std::abs(forwardSpeed()), 0.05f)
        << "car " << GetParam() << " still rolling after 5 s of brake from " << top << " m/s";
    // Taken while Space is still held, so a roll during the half second after its release counts
    // towards the distance moved.
    const platform::Vec3 stopped = car->transform().position();
    ASSERT_EQ(script("key Space up\nwait seconds 0.5\nkey W down\nwait seconds 1.5\nkey W up\n"), "");
    const platform::Vec3 moved = car->transform().position() - stopped;
    // Projected on the heading, so a car that rolled backwards gives a negative distance and fails
    // however far it went.
    EXPECT_GT(glm::dot(moved, car->transform().forward()), 1.5f) << "car " << GetParam() << " stuck after braking";
    EXPECT_GT(forwardSpeed(), 1.f);
}

// At parking pace (10 km/h) a keyboard player swaps keys: S stops a forward car, W a reversing
// one, each within about 1.5 m; Space stops either within 2 m.
TEST_P(KeyDrivenBrake, AtParkingPaceTheOtherKeyOrSpaceStopsTheCarWithinAboutAMetreAndAHalf) {
    struct Case {
        const char* drive;  // the key that gets the car rolling
        const char* stop;   // and the one that stops it
        float sign;         // of the speed along the car
        float metres;       // stopped within
    };
    for (Case c : {Case{"W", "S", 1.f, 1.5f}, Case{"S", "W", -1.f, 1.5f}, Case{"W", "Space", 1.f, 2.f},
                   Case{"S", "Space", -1.f, 2.f}}) {
        // A fresh load for each pair of keys, so that no speed or position carries over from the
        // previous one.
        start(GetParam());
        ASSERT_EQ(script(std::string("key ") + c.drive + " down\n"), "");
        // Multiplying by sign lets one loop serve both directions: reversing at -2.8 m/s gives
        // 2.8, which passes the 10 / 3.6 = 2.78 threshold. The 500 steps bound a car that does not
        // get there, and the assertion after the loop reports it.
        for (int i = 0; i < 500 && forwardSpeed() * c.sign < 10.f / 3.6f; ++i) app->step();
        ASSERT_GE(forwardSpeed() * c.sign, 10.f / 3.6f) << c.drive;
        const platform::Vec3 from = car->transform().position();
        ASSERT_EQ(script(std::string("key ") + c.drive + " up\nkey " + c.stop + " down\n"), "");
        // Ends at the first step where the car no longer moves in its original direction. Going on
        // would spoil the measurement, because S or W still held would then drive the car off the
        // other way.
        for (int i = 0; i < 500 && forwardSpeed() * c.sign > 0.01f; ++i) app->step();
        EXPECT_LT(glm::distance(car->transform().position(), from), c.metres)
            << "car " << GetParam() << ": " << c.drive << " then " << c.stop;
        // Released before the next case starts, which would otherwise begin with this key held.
        ASSERT_EQ(script(std::string("key ") + c.stop + " up\n"), "");
    }
}

// Range excludes its upper end, so the cars are 0 to 4.
INSTANTIATE_TEST_SUITE_P(RosterCars, KeyDrivenBrake, ::testing::Range(0, 5));

// Gives null when the entity or its Text is absent, so tests assert on it before reading. The text
// belongs to the scene, hence a new lookup after a reload.
platform::Text* textOf(const std::string& name) {
    const platform::Ref<platform::Entity> e = platform::findByName(name);
    return e ? e->getComponent<platform::Text>() : nullptr;
}

TEST_F(KeyDriving, AKeyReachesTheWheelsWithNoHitTestAndNoLookupByOperation) {
    start(0, "parking_lot_level02");
    auto* input = app->engine().system<platform::InputSystem>();
    // Read after the level has loaded, so that only what the key presses cause can change the
    // counts compared at the end.
    const std::size_t hitTests = input->hitTests(), lookups = input->operationLookups();
    const float yaw = car->transform().eulerAngles().y;
    ASSERT_EQ(script("key W down\nwait seconds 1\nkey W up\nkey D down\nwait seconds 0.5\nkey D up\n"), "");
    EXPECT_GT(forwardSpeed(), 1.f) << "the accelerator reached CarController::Move";
    EXPECT_GT(std::abs(car->transform().eulerAngles().y - yaw), 1.f) << "and so did the wheel";
    EXPECT_EQ(input->hitTests(), hitTests);
    EXPECT_EQ(input->operationLookups(), lookups);
}

TEST_F(KeyDriving, NoDeviceReachesAPedalUnderThePausePageTheGameOverCardOrTheSettings) {
    start(0, "parking_lot_level02");
    auto* input = app->engine().system<platform::InputSystem>();
    auto* driving = platform::findByName("HUD")->getComponent<DrivingInput>();
    auto* controls = platform::findComponent<UIButtonController>().get();
    ASSERT_TRUE(driving && controls);
    // Worked out once, before any page covers the pedal; the mouse then presses this same point
    // under each cover.
    const platform::Vec2 pedal = platform::centreOnScreen(*platform::findByName("Accelerator"));
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) app->step();
    };
    struct Cover {
        const char* name;
        std::function<void(bool)> show;
    };
    const Cover covers[] = {
        {"the pause page and its ad",
         [&](bool on) {
             // The cast discards the click's result so that the lambda returns nothing. On the way
             // back the ad is closed first, then the page beneath it.
             if (on) return void(input->clickOperation("onPause"));
             input->clickOperation("closeInterstitial");
             input->clickOperation("onPlay");
         }},
        {"the game-over card", [&](bool on) { controls->gameoverPage->setActive(on); }},
        {"the settings page", [&](bool on) { controls->settingsPage->setActive(on); }},
    };
    struct Device {
        const char* name;
        std::function<void(bool)> hold;
        bool pressesOnceUncovered;  // a held key or button does; a finger that landed on the page not
    };
    const Device devices[] = {
        {"W", [&](bool down) { input->handle(testing_support::keyEvent(SDL_SCANCODE_W, down)); }, true},
        {"pad A", [&](bool down) { input->handle(testing_support::padButtonEvent(SDL_CONTROLLER_BUTTON_A, down)); },
         true},
        {"mouse",
         [&](bool down) {
             if (down)
                 input->pointerDown(platform::InputSystem::kMousePointer, pedal);
             else
                 input->pointerUp(platform::InputSystem::kMousePointer, pedal);
         },
         false},
    };
    // Order matters: the cover goes up before the press, and it comes down while the device is
    // still held, which shows whether the hold then takes effect. The release at the end leaves
    // nothing pressed for the next pair. The steps in between give the game frames in which to act
    // on each change.
    for (const Cover& c : covers)
        for (const Device& d : devices) {
            SCOPED_TRACE(std::string(d.name) + " under " + c.name);
            c.show(true);
            steps(3);
            d.hold(true);
            steps(5);
            EXPECT_FALSE(driving->held(DrivingInput::Control::Accelerator));
            c.show(false);
            steps(3);
            EXPECT_EQ(driving->held(DrivingInput::Control::Accelerator), d.pressesOnceUncovered);
            d.hold(false);
            steps(3);
            EXPECT_FALSE(driving->held(DrivingInput::Control::Accelerator));
        }
}

TEST_F(KeyDriving, TheSpeedReadoutFollowsTheCarInKilometresAnHour) {
    start(0);
    ASSERT_NE(textOf("Speed"), nullptr);
    EXPECT_EQ(textOf("Speed")->text, "0 km/h");
    ASSERT_EQ(script("key W down\nwait seconds 2\n"), "");
    const float speed = glm::length(car->getComponent<platform::RigidBody>()->velocity());
    EXPECT_GT(speed, 3.f);
    // The expected text goes through Speedometer's own conversion, so its rounding is not repeated
    // here. The speed is the full length of the velocity, not its forward part.
    EXPECT_EQ(textOf("Speed")->text, std::to_string(Speedometer::shownKmh(speed)) + " km/h");
    ASSERT_EQ(script("key W up\nkey Space down\nwait seconds 2\n"), "");
    EXPECT_EQ(textOf("Speed")->text, "0 km/h");
}

TEST_F(KeyDriving, TheLessonsHintsNameTheKeysUntilAFingerTouchesTheScreen) {
    start(0, "parking_lot_level01");  // a fresh save: the lesson runs
    ASSERT_EQ(script("wait seconds 1\n"), "");
    ASSERT_NE(textOf("GasTutorialText"), nullptr);
    EXPECT_EQ(textOf("GasTutorialText")->text, "Hold W or \u2191 to drive");
    // A key moved on the CONTROLS page is the key the lesson names.
    auto* input = app->engine().system<platform::InputSystem>();
    // A false result means the rebinding was accepted. Only W gives way to Z; the arrow stays in
    // the hint as the second key.
    ASSERT_FALSE(input->keyMap().rebind(content::action::Accelerate, platform::Key::Z));
    app->engine().loadScene("parking_lot_level01");
    ASSERT_EQ(script("wait seconds 1\n"), "");
    ASSERT_NE(textOf("GasTutorialText"), nullptr);
    EXPECT_EQ(textOf("GasTutorialText")->text, "Hold Z or \u2191 to drive");
    // SDL gives finger positions as fractions of the window, so 0.5 is its middle. The same event
    // is sent again as a release, so no finger is left down when the level reloads.
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.touchId = 1;
    touch.tfinger.x = touch.tfinger.y = 0.5f;
    app->engine().system<platform::InputSystem>()->handle(touch);
    touch.type = SDL_FINGERUP;
    app->engine().system<platform::InputSystem>()->handle(touch);
    app->engine().loadScene("parking_lot_level01");
    ASSERT_EQ(script("wait seconds 1\n"), "");
    ASSERT_NE(textOf("GasTutorialText"), nullptr);
    EXPECT_EQ(textOf("GasTutorialText")->text, "Hold to drive");
}

TEST_F(KeyDriving, ACarNumberOutsideTheRosterDrivesAndIsFollowedAsCarZero) {
    start(7);
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(script("key W down\nwait seconds 3\nkey W up\nwait seconds 0.5\n"), "");
    const platform::Ref<SmoothFollow> camera = platform::findComponent<SmoothFollow>();
    ASSERT_TRUE(camera);
    // Compares identity, not position: the camera must hold the very entity tagged as the player.
    EXPECT_EQ(camera->target.get(), car);
    EXPECT_LT(glm::distance(camera->transform().position(), car->transform().position()), 15.f)
        << "the camera stays behind the car that drives off";
}

TEST_F(KeyDriving, FullThrottleAtTheEdgeOfEitherWorldEndsAtItsFence) {
    struct Case {
        const char* scene;
        platform::Vec3 from;
        float fenceZ;  // the fence ahead, driving towards -Z
    };
    // From these starts the fences are 21 m and 39 m ahead.
    for (Case c : {Case{"parking_lot_level09", {12.f, 0.f, 2.f}, -19.f},
                   Case{"parking_lot_level26", {-1.9f, 0.f, -40.f}, -79.f}}) {
        start(4, c.scene);  // the fastest car
        ASSERT_NE(car, nullptr);
        car->transform().setPosition(c.from);
        // Half a turn about the vertical axis points the car towards -Z, at the fence.
        car->transform().setEulerAngles({0.f, 180.f, 0.f});
        ASSERT_EQ(script("wait seconds 0.2\nkey W down\nwait seconds 8\nkey W up\nwait seconds 1\n"), "");
        const platform::Vec3 p = car->transform().position();
        EXPECT_GT(p.z, c.fenceZ) << c.scene << ": through the fence";
        // The upper bound catches a car that hardly moved, which would pass the check above. In
        // the first case the car must end between z = -19 and -13.
        EXPECT_LT(p.z, c.fenceZ + 6.f) << c.scene << ": should have reached it";
        EXPECT_GT(p.y, -0.5f) << c.scene << ": and stays on the ground";
    }
}

TEST_F(KeyDriving, ACarBelowTheGroundIsPutBackAtTheStart) {
    start(0);
    ASSERT_NE(car, nullptr);
    const platform::Vec3 startPose = car->transform().position();
    // The car gets up speed first and W stays down through the fall, so the low speed checked at
    // the end shows that the reset also took away its motion.
    ASSERT_EQ(script("key W down\nwait seconds 1\n"), "");
    car->transform().setPosition({200.f, -30.f, 40.f});  // fallen out of the world
    ASSERT_EQ(script("wait seconds 0.1\nkey W up\n"), "");
    EXPECT_LT(glm::distance(car->transform().position(), startPose), 1.f);
    EXPECT_LT(glm::length(car->getComponent<platform::RigidBody>()->velocity()), 1.f) << "put back standing";
}

}  // namespace
