// The CONTROLS page in the real game: a driving key moved by pressing the action's button and
// then a key is kept in settings.json, refused when another action or the window has it, put
// back by DEFAULTS, and after a restart the new key drives the car while the old one does nothing.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "content/InputBindings.h"
#include "menus/ButtonControllerControls.h"
#include "platform/app/App.h"
#include "platform/core/Lookup.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "scenes/SceneCatalog.h"
#include "support/TestSupport.h"

namespace {

using platform::InputAction;

// Drives the key rebinding page through scripts run in a headless game and compares its effects in
// separate places: the button labels and message on the page, the settings file on disk and the
// live key map of the input system. A test first calls openPage, because rebind clicks buttons
// that have to be on screen. The game and its settings share one temporary folder, which lets the
// last test build a second game on the same folder and find the saved key again.
class ControlsPage : public ::testing::Test {
protected:
    // Declared before the game, so it is destroyed after it and the folder outlasts both games of
    // the restart test.
    testing_support::TempDir dir;
    std::unique_ptr<platform::App> app = testing_support::headlessGame(dir.path());

    void openPage() {
        save::writeInt(save::kToggleButtons, 1);  // past the instructor choice
        app->engine().loadScene("SplashScene");
        // An ASSERT in a helper returns from the helper alone: if this script fails, the test is
        // marked failed but its body still runs on.
        ASSERT_EQ(run("wait frames 2\nclick clickOnSettings\nclick clickOnControls\nexpect active ControlsPage\n"), "");
    }
    std::string run(const std::string& script) { return testing_support::runScript(*app, script); }
    // Presses the action's button on the page, then the key.
    std::string rebind(const std::string& action, const std::string& key) {
        return run("click clickRebind" + action + "\nkey " + key + " down\nkey " + key + " up\nwait frames 2\n");
    }
    std::string message() const {
        auto* e = platform::findByName("ControlsMessage").get();
        // The placeholder differs from an empty text, so a missing entity can't pass for a page
        // with no message.
        return e ? e->getComponent<platform::Text>()->text : "(no message)";
    }
    std::string keyShown(const std::string& action) const {
        auto* e = platform::findByName("Key" + action + "Label").get();
        return e ? e->getComponent<platform::Text>()->text : "(no button)";
    }
    nlohmann::json settings() const {
        std::ifstream in(dir.path() + "/settings.json");
        // With exceptions switched off, a missing or broken file gives a discarded value here, and
        // the later value() call throws on it and fails the test. The file is read afresh on each
        // call.
        return nlohmann::json::parse(in, nullptr, false);
    }
    platform::Key keyOf(InputAction action) const {
        return app->engine().system<platform::InputSystem>()->keyMap().keyOf(action);
    }
};

TEST_F(ControlsPage, APressedKeyBecomesTheActionsAndIsKeptInTheSettings) {
    openPage();
    EXPECT_EQ(keyShown("Accelerate"), "W");
    ASSERT_EQ(rebind("Accelerate", "I"), "");
    EXPECT_EQ(keyShown("Accelerate"), "I");
    EXPECT_EQ(message(), "");
    EXPECT_EQ(settings().value("keyAccelerate", ""), "I");
    EXPECT_EQ(keyOf(content::action::Accelerate), platform::Key::I);
}

TEST_F(ControlsPage, AKeyAnotherActionOrTheWindowHoldsIsRefused) {
    openPage();
    ASSERT_EQ(rebind("Accelerate", "I"), "");
    struct Case {
        const char* key;
        std::string says;
    };
    // Up is still refused as Accelerate's although its shown key has moved from W to I: an action
    // can hold a further key that rebinding leaves alone.
    for (const Case& c : {Case{"I", "THAT KEY IS TAKEN BY ACCELERATE"}, Case{"Up", "THAT KEY IS TAKEN BY ACCELERATE"},
                          Case{"Escape", "THAT KEY IS TAKEN BY PAUSE"}, Case{"C", "THAT KEY IS TAKEN BY CAMERA"},
                          Case{"F12", ButtonControllerControls::kWindowKey}}) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(rebind("Reverse", c.key), "");
        EXPECT_EQ(message(), c.says);
        // Reverse still has S after each refusal, so the next case starts from the same bindings.
        EXPECT_EQ(keyShown("Reverse"), "S");
        EXPECT_EQ(keyOf(content::action::Reverse), platform::Key::S);
    }
    EXPECT_EQ(settings().value("keyAccelerate", ""), "I") << "a refusal leaves the other keys alone";
}

TEST_F(ControlsPage, DefaultsPutsEveryKeyBack) {
    openPage();
    ASSERT_EQ(rebind("Accelerate", "I"), "");
    ASSERT_EQ(rebind("SteerLeft", "J"), "");
    ASSERT_EQ(run("click clickDefaults\nwait frames 1\n"), "");
    EXPECT_EQ(keyShown("Accelerate"), "W");
    EXPECT_EQ(keyShown("SteerLeft"), "A");
    // The default key is written out by name. If the entry were merely removed, value() would
    // return its empty fallback and this would fail.
    EXPECT_EQ(settings().value("keyAccelerate", ""), "W");
    EXPECT_EQ(settings().value("keySteerLeft", ""), "A");
}

TEST_F(ControlsPage, AfterARestartTheNewKeyDrivesAndTheOldOneDoesNot) {
    openPage();
    ASSERT_EQ(rebind("Accelerate", "I"), "");
    // The old game has to go first. A plain assignment would build the new one while the old one
    // was still alive.
    app.reset();
    app = testing_support::headlessGame(dir.path());
    // No scene is loaded yet, so the binding is restored while the game is being built.
    EXPECT_EQ(keyOf(content::action::Accelerate), platform::Key::I);

    scenes::createPersistentServices();
    save::writeInt(save::kPlayerNumber, 0);
    app->engine().loadScene("parking_lot_level09");
    ASSERT_EQ(run("wait seconds 0.5\n"), "");
    platform::Entity* car = platform::findWithTag("Player").get();
    ASSERT_NE(car, nullptr);
    // The length of the velocity ignores direction, and it is read anew at each call.
    const auto speed = [car] { return glm::length(car->getComponent<platform::RigidBody>()->velocity()); };
    ASSERT_EQ(run("key W down\nwait seconds 2\nkey W up\n"), "");
    EXPECT_LT(speed(), 0.3f) << "W no longer accelerates";
    ASSERT_EQ(run("key I down\nwait seconds 2\nkey I up\n"), "");
    EXPECT_GT(speed(), 3.f) << "I accelerates";
}

}  // namespace
