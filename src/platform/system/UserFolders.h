// Where the player's own files go. By default the XDG base directories: saves in
// $XDG_DATA_HOME/kerbside, settings in $XDG_CONFIG_HOME/kerbside, the UI art cache in
// $XDG_CACHE_HOME/kerbside and the log in $XDG_STATE_HOME/kerbside, each falling back to its
// folder under $HOME. A relative XDG value is ignored, as the XDG rules ask. --data-dir DIR keeps
// all of them in DIR (tests and scripts rely on that).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

struct UserFolders {
    // An empty folder means there is nowhere to keep that kind of file this run: the store and
    // the settings live in memory, the cache is not kept, the log goes to stderr only.
    std::filesystem::path data, config, cache, state;
    // Set when some folder could not be found: what the player is told.
    std::string problem;

    std::filesystem::path saveFile() const { return under(data, "prefs.db"); }
    std::filesystem::path settingsFile() const { return under(config, "settings.json"); }
    std::filesystem::path uiArtCache() const { return under(cache, "ui-art.bin"); }
    std::filesystem::path logFile() const { return under(state, "kerbside.log"); }
    std::filesystem::path screenshots() const { return under(data, "screenshots"); }

private:
    static std::filesystem::path under(const std::filesystem::path& dir, const char* name) {
        return dir.empty() ? dir : dir / name;
    }
};

// Reads an environment variable; null when unset.
using Environment = std::function<const char*(const char*)>;

// The folders for `dataDirOption` (--data-dir; empty when not given) and the environment.
UserFolders findUserFolders(const std::filesystem::path& dataDirOption, const Environment& env);
// The same for this process's environment.
UserFolders userFolders(const std::filesystem::path& dataDirOption);

// Makes the folders that are set (a folder that cannot be made is reported and left unset), and
// moves a settings.json left in the data folder by an older version to the settings folder once.
void prepareUserFolders(UserFolders& folders);

}  // namespace platform
