// The window as the player left it (size, place, full screen), kept in the settings file so the
// next start opens it the same way. A run given --size opens that size and keeps the saved
// placement as it was.
#pragma once

#include <optional>

#include "platform/app/CommandLine.h"
#include "platform/core/Math.h"
#include "platform/prefs/SettingsFile.h"

namespace platform {

struct WindowPlacement {
    int width = 1280, height = 720;      // the windowed size, also while full screen
    std::optional<glm::ivec2> position;  // unset: centred
    bool fullscreen = false;
};

// The saved placement; the command line's size, when given, stands for this run (windowed unless
// --fullscreen), and --fullscreen or --windowed overrides the saved full screen.
// Values out of range fall back to the defaults.
WindowPlacement loadWindowPlacement(const SettingsFile& settings, const Options& options);
// Writes the placement in one save.
void saveWindowPlacement(SettingsFile& settings, const WindowPlacement& placement);
// The settings entries a placement is kept in.
SettingKeys windowPlacementSettingKeys();

}  // namespace platform
