// The game's command line. Parsing never exits the process; main decides what to print.
#pragma once

#include <cstdint>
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
    double jitter = 0.0;     // --jitter: seconds either way each key command of the script moves
    std::uint32_t seed = 1;  // --seed: which draw of those moves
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
// The largest --jitter: more would turn a script's keys into noise.
inline constexpr double kMaxJitterSeconds = 10.0;

struct ParsedCommandLine {
    Options options;
    std::string error;  // non-empty: print it with the usage and exit with code 2
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usage();
// "kerbside 1.0.0" and a newline.
std::string versionText();

}  // namespace platform
