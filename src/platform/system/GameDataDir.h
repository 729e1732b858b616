// Where the game's read-only files (levels, configuration) live. Looked up from the executable,
// so an installed game, an unpacked package and a build tree all find their own copy.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The environment variable that names the folder instead.
inline constexpr char kGameDataVariable[] = "KERBSIDE_DATA";

struct GameDataLookup {
    std::filesystem::path dir;  // empty: not found
    std::string error;          // why not, naming where it looked
};

// `override` (the variable's value; empty when unset) wins; otherwise ../share/games/kerbside from
// the executable's folder (installed in games/), then share/games/kerbside in it (the build tree).
GameDataLookup findGameDataDir(const std::string& override, const std::filesystem::path& executableDir);
// The lookup for this process (a few file checks; cheap enough to repeat).
GameDataLookup gameData();
// gameData().dir, or an empty path.
std::filesystem::path gameDataDir();

}  // namespace platform
