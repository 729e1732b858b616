// The running game: engine, preference store, backend, and the loop that drives them.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/Backend.h"
#include "platform/app/CommandLine.h"
#include "platform/app/GameContent.h"
#include "platform/core/Engine.h"

namespace platform {

class App {
public:
    App(Options options, GameContent content);
    ~App();

    Engine& engine() { return engine_; }
    const Options& options() const { return options_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    Backend& backend() { return *backend_; }

    // Runs until the player quits, `frames` frames have passed, or `stop` returns true after a
    // frame. Returns the process exit code.
    int run(const std::function<bool()>& stop = {});
    // Runs one frame through the backend; false when the player asked to quit.
    bool step();

private:
#ifdef __EMSCRIPTEN__
    void browserFrame();
    std::function<bool()> stop_;
    long framesRun_ = 0;
#endif
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    bool shownFirstFrame_ = false;
    class SceneLoads;
    SceneLoads* sceneLoads_ = nullptr;
    Options options_;
    std::filesystem::path dataDir_;
    Engine engine_;
    std::unique_ptr<Backend> backend_;
};

}  // namespace platform
