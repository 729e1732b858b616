// Player settings that are not progress (window, full screen, graphics quality, camera view):
// a JSON object in settings.json beside the save. Written atomically (temporary file + rename), so
// a kill never leaves half a file; a broken file is reported, and defaults serve instead.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace platform {

class SettingsFile : public EngineSystem {
public:
    // Memory only: nothing is read or written (tests, or no data directory).
    SettingsFile();
    // Backed by `file`; a missing file reads as defaults, a broken one is reported and replaced at
    // the first save.
    explicit SettingsFile(std::filesystem::path file);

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
    template <class T>
    T read(std::string_view key, const T& fallback) const;
    template <class T>
    void write(std::string_view key, const T& value);

    std::filesystem::path file_;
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
