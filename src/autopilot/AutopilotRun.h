// `kerbside --autopilot`: plays levels one after another in the running game, each from a fresh
// load of its scene, and prints one line per level. Knows nothing of how scenes are built.
#pragma once

#include <ostream>
#include <vector>

#include "autopilot/Autopilot.h"

namespace platform {
class App;
}

namespace autopilot {

// Plays each level in order; stops early only when the player closes the window.
std::vector<LevelOutcome> playLevels(platform::App& app, const std::vector<int>& levels, std::ostream& out);

}  // namespace autopilot
