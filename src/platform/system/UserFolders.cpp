// The XDG base directories, with --data-dir as the one folder for everything.
#include "platform/system/UserFolders.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace {

// One row per kind of file. The member pointer lets finding and preparing loop over the same
// table.
struct Base {
    const char* variable;
    const char* underHome;  // the default below $HOME
    std::filesystem::path UserFolders::*folder;
    const char* holds;  // for the player, when it is missing
};
constexpr Base kBases[] = {
    {"XDG_DATA_HOME", ".local/share", &UserFolders::data, "progress"},
    {"XDG_CONFIG_HOME", ".config", &UserFolders::config, "settings"},
    {"XDG_CACHE_HOME", ".cache", &UserFolders::cache, "the UI art cache"},
    {"XDG_STATE_HOME", ".local/state", &UserFolders::state, "the log file"},
};

void add(std::string& list, const std::string& item, const char* separator = ", ") {
    list += (list.empty() ? "" : separator) + item;
}

// An empty or relative value counts as unset.
std::filesystem::path absoluteOrEmpty(const char* value) {
    if (!value || !*value) return {};
    std::filesystem::path p(value);
    return p.is_absolute() ? p : std::filesystem::path();
}

}  // namespace

UserFolders findUserFolders(const std::filesystem::path& dataDirOption, const Environment& env) {
    UserFolders folders;
    if (!dataDirOption.empty()) {
        // These three share the folder itself, with no "kerbside" below it; only the cache gets a
        // subfolder.
        folders.data = folders.config = folders.state = dataDirOption;
        folders.cache = dataDirOption / "cache";
        return folders;
    }
    const std::filesystem::path home = absoluteOrEmpty(env("HOME"));
    std::string variables, lost;
    for (const Base& base : kBases) {
        std::filesystem::path dir = absoluteOrEmpty(env(base.variable));
        // With HOME=/home/player and a relative XDG_CONFIG_HOME, settings go to
        // /home/player/.config/kerbside.
        if (dir.empty() && !home.empty()) dir = home / base.underHome;
        // Reached only without a usable HOME. Folders whose own variable is absolute are still
        // found; the others stay empty and are named in one message.
        if (dir.empty()) {
            add(variables, base.variable);
            add(lost, base.holds);
            continue;
        }
        folders.*base.folder = dir / "kerbside";
    }
    if (!variables.empty())
        folders.problem = "no home folder (HOME is unset or not absolute) and no absolute " + variables + ": " + lost +
                          " not kept this run";
    return folders;
}

UserFolders userFolders(const std::filesystem::path& dataDirOption) {
    return findUserFolders(dataDirOption, [](const char* name) { return std::getenv(name); });
}

void prepareUserFolders(UserFolders& folders) {
    for (const Base& base : kBases) {
        // A reference into the caller's struct, so clearing it below makes the file paths derived
        // from it empty too.
        std::filesystem::path& dir = folders.*base.folder;
        if (dir.empty()) continue;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // A path taken by something other than a folder fails as well.
        if (ec || !std::filesystem::is_directory(dir, ec)) {
            // Joined with a semicolon, since `problem` may already hold the message from
            // findUserFolders.
            add(folders.problem, "cannot make " + dir.string() + ": " + base.holds + " not kept this run", "; ");
            dir.clear();
        }
    }
    // Settings used to live beside the save; the first start of this version takes them along.
    if (folders.data.empty() || folders.config.empty() || folders.data == folders.config) return;
    const std::filesystem::path old = folders.data / "settings.json", now = folders.settingsFile();
    std::error_code ec;
    // symlink_status does not follow links: an old file that is a link stays where it is, and even
    // a dangling link at the new place counts as existing. The second test matters because rename
    // would replace settings already there.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(old, ec)) ||
        std::filesystem::exists(std::filesystem::symlink_status(now, ec)))
        return;
    // Clears `ec` on success, so the copy below runs only after a failed rename.
    std::filesystem::rename(old, now, ec);
    if (ec) {
        // Another file system: copy, then remove the old one only when the copy is whole.
        std::filesystem::copy_file(old, now, ec);
        if (!ec) std::filesystem::remove(old, ec);
    }
    if (ec)
        log::warning("cannot move " + old.string() + " to " + now.string() + ": " + ec.message());
    else
        log::info("settings moved from " + old.string() + " to " + now.string());
}

}  // namespace platform
