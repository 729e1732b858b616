// `kerbside --autopilot`: plays levels one after another in the running game, each from a fresh
// load of its scene, and prints one line per level. Knows nothing of how scenes are built.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "autopilot/Autopilot.h"

namespace platform {
class Engine;
}

namespace autopilot {

// A frame of the running game; false once the player has closed the window. Passed in so the
// autopilot drives whatever loop runs the engine and knows nothing of windows.
using NextFrame = std::function<bool()>;

// Plays each level in order; stops early only when the player closes the window.
std::vector<LevelOutcome> playLevels(platform::Engine& engine, const NextFrame& nextFrame,
                                     const std::vector<int>& levels, std::ostream& out);

}  // namespace autopilot
