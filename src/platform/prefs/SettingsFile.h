// Player settings that are not progress (window, full screen, graphics quality, camera view):
// a flat JSON object in settings.json beside the save. Only the keys the engine and the game
// declare are read and written, each of one kind. Written atomically (a new file renamed over the
// old), so a kill never leaves half a file; a broken, oversized or nested file is reported, and
// defaults serve instead.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace platform {

enum class SettingKind { Integer, Flag, Text };

// One known entry of settings.json. Declaring a setting is one row in a list of these: the
// engine's own (App), the game's (GameContent::settingKeys).
struct SettingKey {
    std::string name;
    SettingKind kind;
};
using SettingKeys = std::vector<SettingKey>;

class SettingsFile : public EngineSystem {
public:
    // Settings files are written by the game and edited by hand at most: anything bigger or more
    // deeply nested than this is not one of ours, and is replaced rather than parsed further.
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
    static constexpr int kMaxDepth = 4;

    // Memory only: nothing is read or written (tests, or no data directory).
    explicit SettingsFile(SettingKeys known = {});
    // Backed by `file`; a missing file reads as defaults, a broken one is reported and replaced at
    // the first save. Entries of other names, or of another kind than declared, are dropped.
    SettingsFile(std::filesystem::path file, SettingKeys known);

    // A key nobody declared reads as `fallback` and is never written (logged: a programming slip).
    int getInt(std::string_view key, int fallback) const;
    bool getBool(std::string_view key, bool fallback) const;
    std::string getString(std::string_view key, const std::string& fallback) const;
    void setInt(std::string_view key, int value);
    void setBool(std::string_view key, bool value);
    void setString(std::string_view key, const std::string& value);

    // Writes the whole object when something changed. False when it could not be written (logged).
    bool save();
    const std::filesystem::path& file() const { return file_; }

private:
    const SettingKey* declared(std::string_view key) const;
    void load();
    template <class T>
    T read(std::string_view key, const T& fallback) const;
    template <class T>
    void write(std::string_view key, const T& value);

    std::filesystem::path file_;
    SettingKeys known_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
};

// Facade for components: the running engine's settings; defaults when there is none.
struct Settings {
    static int getInt(std::string_view key, int fallback);
    static bool getBool(std::string_view key, bool fallback);
    static std::string getString(std::string_view key, const std::string& fallback);
    // Each setter saves at once: settings change rarely and must survive a kill.
    static void setInt(std::string_view key, int value);
    static void setBool(std::string_view key, bool value);
    static void setString(std::string_view key, const std::string& value);
};

}  // namespace platform
