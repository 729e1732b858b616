// Shared test helpers: an engine with an in-memory store, frame stepping, float tolerances.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {
class App;
}

namespace testing_support {

// The real game without a window or sound, saving into `dataDir`, every scene registered and
// the log quiet. Nothing is loaded yet.
std::unique_ptr<platform::App> headlessGame(const std::string& dataDir);
// Runs an automation script against the game, a frame between commands, for at most
// `maxFrames` frames; its error (empty when it finished).
std::string runScript(platform::App& app, const std::string& text, int maxFrames = 1200);

// An engine with an in-memory preference store; the log goes to a capture.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    // Unloads the scenes while the derived fixture's members still exist.
    void TearDown() override;
    platform::Engine engine;
    platform::PreferenceStore& prefs;
    platform::log::Capture logs;

    // Registers `builder` under `name` and loads it at once.
    void loadScene(const std::string& name, platform::SceneBuilder builder);
    // Runs frames of 1/60 s (or `seconds` each).
    void runFrames(int count, double seconds = 1.0 / 60.0);
    // Runs frames until `seconds` of real frame time have passed.
    void runSeconds(double seconds, double frameSeconds = 1.0 / 60.0);
};

// A fresh temporary directory, removed at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace testing_support
