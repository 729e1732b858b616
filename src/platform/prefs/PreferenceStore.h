// Integer and string values under string keys, read from memory and saved to SQLite
// (prefs.db: table prefs(key, kind, ivalue, svalue)). save() commits what changed in one
// transaction; a failed commit keeps the values in memory and is retried at the next save.
// A corrupt or unreadable file is moved aside and the store starts empty.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Engine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PreferenceStore : public EngineSystem {
public:
    // Memory only: nothing is written anywhere (tests, or when no file can be opened).
    PreferenceStore();
    // Backed by the SQLite file at `file` (created if missing).
    explicit PreferenceStore(const std::filesystem::path& file);
    ~PreferenceStore() override;

    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, const std::string& fallback = {}) const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string value);
    // Commits every change since the last successful save. False when the commit failed (logged).
    bool save();

    bool persistent() const { return db_ != nullptr; }
    std::size_t unsavedCount() const { return dirty_.size(); }
    std::map<std::string, std::string, std::less<>> dump() const;

    // Checkpoints the write-ahead log at scene loads, where a short stall goes unseen.
    void sceneLoaded() override;

private:
    using Value = std::variant<int, std::string>;
    enum class Opened { Ok, Corrupt, Unwritable };
    enum class Health { Ok, Corrupt, Unreadable };
    Opened openFile(const std::filesystem::path& file);
    Health readAll();
    void moveAside(const std::filesystem::path& file);
    void close();

    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;  // prepared once: saves run after every write
};

// Facade for components: the running engine's store. Every game write is followed by save().
struct Prefs {
    static int getInt(std::string_view key, int fallback = 0);
    static std::string getString(std::string_view key, const std::string& fallback = {});
    static void setInt(std::string_view key, int value);
    static void setString(std::string_view key, std::string value);
    static void save();
};

}  // namespace platform
