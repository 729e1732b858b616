// The data folder, found from $KERBSIDE_DATA or the executable's place.
#include "platform/system/GameDataDir.h"

#include <cstdlib>
#include <memory>
#include <system_error>

#include <SDL.h>

namespace platform {
namespace {

// The error_code overload does not throw; a path that cannot be examined counts as no folder.
bool isDirectory(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

std::filesystem::path executableDir() {
    // SDL hands over a string that must be freed with SDL_free; the pointer skips the deleter when
    // it is null.
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    return base ? std::filesystem::path(base.get()) : std::filesystem::current_path();
}

}  // namespace

GameDataLookup findGameDataDir(const std::string& override, const std::filesystem::path& executableDir) {
    GameDataLookup lookup;
    // A wrong override is reported and ends the search, with no fall back to the usual places.
    if (!override.empty()) {
        if (isDirectory(override)) {
            lookup.dir = override;
        } else {
            lookup.error = std::string(kGameDataVariable) + " names " + override + ", which is not a folder";
        }
        return lookup;
    }
    // Built up as the search goes and cleared on success.
    lookup.error = "cannot find the game's data; looked in";
    const std::filesystem::path data = std::filesystem::path("share") / "games" / "kerbside";
    // An executable in /usr/games finds /usr/share/games/kerbside through the first candidate.
    for (const auto& candidate : {executableDir / ".." / data, executableDir / data}) {
        const std::filesystem::path tidy = candidate.lexically_normal();
        if (isDirectory(tidy)) {
            lookup.dir = tidy;
            lookup.error.clear();
            return lookup;
        }
        lookup.error += " " + tidy.string();
    }
    lookup.error += " (set " + std::string(kGameDataVariable) + " to the folder holding it)";
    return lookup;
}

GameDataLookup gameData() {
    // A std::string must not be built from null, so an unset variable becomes empty.
    const char* value = std::getenv(kGameDataVariable);
    return findGameDataDir(value ? value : "", executableDir());
}

std::filesystem::path gameDataDir() { return gameData().dir; }

}  // namespace platform
