// `kerbside --autopilot`: plays levels one after another in the running game, each from a fresh
// load of its scene, and prints one line per level. Knows nothing of how scenes are built.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "autopilot/Autopilot.h"
#include "platform/core/Object.h"

namespace platform {
class Engine;
}

namespace autopilot {

// A frame of the running game; false once the player has closed the window. Passed in so the
// autopilot drives whatever loop runs the engine and knows nothing of windows.
using NextFrame = std::function<bool()>;

// The levels played one after another by whatever loop runs the frames: the desktop's own, or
// the browser's frame callback, which cannot wait inside a function until a level is over.
class LevelSeries {
public:
    // Loads the first level with its autopilot.
    LevelSeries(platform::Engine& engine, std::vector<int> levels, std::ostream& out);
    // After each frame: a level that is decided or out of time is written down and the next
    // loaded. True once every level is played.
    bool afterFrame();
    // The run ended (the window closed, a signal) during a level: it is written down as stopped.
    void abandon();
    const std::vector<LevelOutcome>& outcomes() const { return outcomes_; }
    bool passed() const;

private:
    void start();
    void finish(bool stopped);

    platform::Engine& engine_;
    std::vector<int> levels_;
    std::ostream& out_;
    std::vector<LevelOutcome> outcomes_;
    platform::Ref<Autopilot> pilot_;
    double until_ = 0;
};

// Plays each level in order; stops early only when the player closes the window.
std::vector<LevelOutcome> playLevels(platform::Engine& engine, const NextFrame& nextFrame,
                                     const std::vector<int>& levels, std::ostream& out);

}  // namespace autopilot
