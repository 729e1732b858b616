// A real level driven by automation scripts and desktop keys, headless: the keys and the
// script's press, steer and click commands reach the same pedal, wheel and pause operations a
// finger does, and the level shows what they did.
#include <string>

#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/Clock.h"
#include "platform/core/Lookup.h"
#include "platform/input/InputSystem.h"
#include "scenes/SceneCatalog.h"
#include "support/TestSupport.h"
#include "vehicle/DrivingInput.h"
#include "vehicle/SteeringWheel.h"

namespace {

class ScriptedControls : public ::testing::Test {
protected:
    ScriptedControls() {
        scenes::createPersistentServices();
        app->engine().loadScene("parking_lot_level02");
    }
    testing_support::TempDir dir;
    std::unique_ptr<platform::App> app = testing_support::headlessGame(dir.path());

    // The shown car's steering input, as the level's driving input holds it.
    static float steering() { return platform::findByName("HUD")->getComponent<DrivingInput>()->steering(); }
    // Runs a script to its end against the level; its error, empty when it passed.
    std::string script(const std::string& text) {
        platform::ScriptRunner runner(app->engine(), text, "level.script");
        for (int i = 0; i < 1200 && !runner.step(); ++i) app->step();
        return runner.finished() ? std::string() : runner.error() + " (unfinished)";
    }
};

TEST_F(ScriptedControls, KeysAndScriptCommandsWorkTheLevelsControls) {
    ASSERT_EQ(script(R"(wait seconds 1
key S down                      # the reverse pedal
wait frames 3
expect pref accTutorialLive 0
expect pref steeringTutorialLive 1
key S up
key D down                      # the wheel, let go when the key is
wait frames 10
key D up
wait frames 30                  # long enough for the wheel to spring back
expect pref steeringTutorialLive 0
expect pref arrowTutorialLive 1
press AccClicked
expect pref gasTutorialLive 0
release AccClicked
steer 60
wait frames 1
)"),
              "");
    EXPECT_NEAR(steering(), 0.6f, 0.05f) << "60 of the 100 degrees that reach full lock";

    const std::string esc = "key Escape down\nwait frames 2\nkey Escape up\nwait frames 1\n";
    ASSERT_EQ(script(esc + "expect active Pause\nexpect active closeInterstitial\n"), "")
        << "the first pause shows an ad";
    EXPECT_EQ(platform::Time::timeScale(), 0.f);
    ASSERT_EQ(
        script("press AccClicked\n"),
        "level.script:1: press AccClicked: the control is covered by \"HouseAdInterstitialBackdrop\" (unfinished)");
    ASSERT_EQ(script(esc + "expect inactive closeInterstitial\nexpect active Pause\n"), "") << "Esc closes the ad";
    EXPECT_EQ(platform::Time::timeScale(), 0.f);
    ASSERT_EQ(script(esc + "unsteer\n"), "");
    EXPECT_EQ(platform::Time::timeScale(), 1.f) << "Esc on the pause page resumes";
    EXPECT_FALSE(platform::findByName("Pause"));

    ASSERT_EQ(script("wait seconds 1.5\nclick onPause\nexpect active Pause\n"), "");
    EXPECT_NEAR(steering(), 0.f, 1e-4f) << "the wheel sprang back once let go";
}

TEST_F(ScriptedControls, AMouseDragAcrossTheTopOfTheWheelTurnsItTheWholeWay) {
    ASSERT_EQ(script("wait seconds 1\n"), "");
    auto* input = app->engine().system<platform::InputSystem>();
    const platform::Ref<SteeringWheel> wheel = platform::findComponent<SteeringWheel>();
    ASSERT_TRUE(input && wheel);
    const platform::Vec2 centre = wheel->rectT->pivotPoint();
    auto rim = [&](float degrees) {
        const float a = glm::radians(degrees);
        return centre + 60.f * platform::Vec2(std::sin(a), std::cos(a));
    };
    // The mouse, as the window delivers it: down left of 12 o'clock, one move to the right of it.
    input->pointerDown(platform::InputSystem::kMousePointer, rim(-30.f));
    input->pointerMove(platform::InputSystem::kMousePointer, rim(30.f));
    app->step();
    EXPECT_NEAR(wheel->GetAngle(), 60.f, 0.5f);
    EXPECT_NEAR(steering(), 0.6f, 0.01f);
    // Back round the left and across 6 o'clock, anticlockwise.
    for (float a : {-90.f, -170.f, 170.f}) input->pointerMove(platform::InputSystem::kMousePointer, rim(a));
    app->step();
    EXPECT_NEAR(wheel->GetAngle(), -160.f, 0.5f);
    input->pointerUp(platform::InputSystem::kMousePointer, rim(170.f));
}

}  // namespace
