// One seam per way of running: the backend decides how long a frame takes, whether the player
// asked to quit, and what a screenshot is. Headless runs use fixed 1/60 s frames.
#pragma once

#include <filesystem>

namespace platform {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;
    // Adds the backend's systems (input, rendering, audio) to the engine.
    virtual void install(Engine& engine) = 0;
    // Seconds the coming frame stands for; false when the player asked to quit.
    virtual bool beginFrame(double& seconds) = 0;
    virtual void endFrame() {}
    // Saves what the last frame showed. False (logged) when there is nothing to save.
    virtual bool screenshot(const std::filesystem::path& file) = 0;
};

// SIGTERM and SIGINT end a headless run after its frame, as closing the window ends a windowed
// one, so the run finishes cleanly and says how far it got.
class HeadlessBackend : public Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    void install(Engine&) override;
    bool beginFrame(double& seconds) override;
    bool screenshot(const std::filesystem::path& file) override;
};

}  // namespace platform
