// A level whose window loses the focus pauses as its pause button would: the pause page shows,
// the countdown stands still, and it stays so when the focus comes back, until the player resumes.
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include "level/CanvasManagerScript.h"
#include "platform/app/App.h"
#include "platform/core/Clock.h"
#include "platform/core/Lookup.h"
#include "platform/input/InputSystem.h"
#include "scenes/SceneCatalog.h"
#include "support/TestSupport.h"

namespace {

TEST(FocusPause, ALevelPausesWhenTheWindowLosesFocusAndWaitsForThePlayer) {
    testing_support::TempDir dir;
    auto app = testing_support::headlessGame(dir.path());
    scenes::createPersistentServices();
    app->engine().loadScene("parking_lot_level02");
    ASSERT_EQ(testing_support::runScript(*app, "wait seconds 1\nexpect inactive Pause\n"), "");
    auto hud = platform::findComponent<CanvasManagerScript>();
    ASSERT_TRUE(hud);
    const auto focus = [&app](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        app->engine().system<platform::InputSystem>()->handle(e);
    };

    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_EQ(testing_support::runScript(*app, "wait frames 2\nexpect active Pause\n"), "");
    const float left = hud->timeInSec;
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_EQ(testing_support::runScript(*app, "wait seconds 2\nexpect active Pause\n"), "");
    EXPECT_EQ(platform::Time::timeScale(), 0.f);
    EXPECT_EQ(hud->timeInSec, left) << "the countdown stands still while paused";

    // The pause asked for an interstitial, as the pause button does; Esc closes it first.
    ASSERT_EQ(
        testing_support::runScript(
            *app,
            "key Escape down\nkey Escape up\nwait frames 2\nclick onPlay\nwait seconds 1\nexpect inactive Pause\n"),
        "");
    EXPECT_LT(hud->timeInSec, left) << "and runs again once the player resumes";
}

}  // namespace
