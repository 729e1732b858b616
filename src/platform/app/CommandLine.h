// The game's command line. Parsing never exits the process; main decides what to print.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Options {
    std::filesystem::path dataDir;  // empty: the default data directory
    bool headless = false;
    std::string scene;  // start here instead of the start-up scene
    int level = 0;      // 1..30: start in that level
    bool autopilot = false;
    bool allLevels = false;  // --all, with --autopilot
    long frames = -1;        // run this many frames, then exit; -1 runs until quit
    std::filesystem::path screenshot;
    std::filesystem::path script;
    int width = 1280, height = 720;
    std::string graphics;            // a graphics choice for this run; empty: the saved "graphics" setting
    bool sizeGiven = false;          // --size: this run's window size, the saved one kept
    std::optional<bool> fullscreen;  // --fullscreen or --windowed; unset: as last left
    bool mute = false;
    bool help = false;
    bool version = false;
};

// The window sizes --size and the saved settings accept.
inline constexpr int kMinWindowSide = 64, kMaxWindowSide = 8192;

struct ParsedCommandLine {
    Options options;
    std::string error;  // non-empty: print it with the usage and exit with code 2
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usage();
// "kerbside 1.0.0" and a newline.
std::string versionText();

}  // namespace platform
