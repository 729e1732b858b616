// SQLite-backed preference store. Reads never touch the disk; writes reach it at save().
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace {

bool exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    log::error(std::string("preference store: ") + (message ? message : sqlite3_errmsg(db)));
    sqlite3_free(message);
    return false;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::filesystem::path& file) {
    switch (openFile(file)) {
        case Opened::Ok:
            return;
        case Opened::Corrupt:
            close();
            values_.clear();
            moveAside(file);
            if (openFile(file) == Opened::Ok) return;
            break;
        case Opened::Unwritable:
            break;
    }
    // Keep whatever could be read, in memory only.
    close();
    log::error("preference store: cannot write " + file.string() + "; progress will not be saved this run");
}

PreferenceStore::~PreferenceStore() {
    if (db_) {
        save();
        sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    close();
}

PreferenceStore::Opened PreferenceStore::openFile(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const bool existed = std::filesystem::exists(file, ec);
    if (existed) {
        // Read first, read-only, so a directory we cannot write to still yields the progress.
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return Opened::Unwritable;
        const Health health = readAll();
        close();
        if (health == Health::Corrupt) return Opened::Corrupt;
        if (health == Health::Unreadable) return Opened::Unwritable;
    }
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        log::error("preference store: cannot open " + file.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
        return Opened::Unwritable;
    }
    sqlite3_busy_timeout(db_, 200);
    const bool ready = exec(db_, "PRAGMA journal_mode=WAL") && exec(db_, "PRAGMA synchronous=NORMAL") &&
                       exec(db_, "PRAGMA wal_autocheckpoint=0") &&
                       exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                                 "ivalue INTEGER, svalue TEXT)");
    if (ready && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4)",
                                    -1, &upsert_, nullptr) == SQLITE_OK)
        return Opened::Ok;
    return Opened::Unwritable;
}

PreferenceStore::Health PreferenceStore::readAll() {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) return Health::Corrupt;
    if (rc != SQLITE_OK) return Health::Unreadable;
    rc = sqlite3_step(check);
    const auto* verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    const bool healthy = verdict && std::string_view(verdict) == "ok";
    sqlite3_finalize(check);
    if (!healthy) return (rc == SQLITE_ROW || rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) ? Health::Corrupt : Health::Unreadable;

    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, ivalue, svalue FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // A database without our table is an empty save, not a broken one.
        return std::string_view(sqlite3_errmsg(db_)).find("no such table") != std::string_view::npos ? Health::Ok
                                                                                                 : Health::Corrupt;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!key) continue;
        if (sqlite3_column_int(stmt, 1) == 0) {
            values_[key] = int(sqlite3_column_int64(stmt, 2));
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
            values_[key] = std::string(text ? text : "");
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? Health::Ok : Health::Corrupt;
}

void PreferenceStore::close() {
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PreferenceStore::moveAside(const std::filesystem::path& file) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    std::filesystem::path aside = file;
    aside += ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
    log::error("preference store: " + file.string() + " was unreadable; moved to " + aside.string() +
               " and starting with empty progress");
}

int PreferenceStore::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

std::string PreferenceStore::getString(std::string_view key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

void PreferenceStore::setInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    dirty_.emplace(key);
}

void PreferenceStore::setString(std::string_view key, std::string value) {
    values_[std::string(key)] = std::move(value);
    dirty_.emplace(key);
}

bool PreferenceStore::save() {
    if (!db_ || dirty_.empty()) {
        if (!db_) dirty_.clear();
        return true;
    }
    if (!exec(db_, "BEGIN IMMEDIATE")) return false;
    sqlite3_stmt* stmt = upsert_;
    bool ok = true;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const Value& v = values_.at(*it);
        sqlite3_bind_text(stmt, 1, it->c_str(), int(it->size()), SQLITE_TRANSIENT);
        if (const int* i = std::get_if<int>(&v)) {
            sqlite3_bind_int(stmt, 2, 0);
            sqlite3_bind_int64(stmt, 3, *i);
            sqlite3_bind_null(stmt, 4);
        } else {
            const std::string& s = std::get<std::string>(v);
            sqlite3_bind_int(stmt, 2, 1);
            sqlite3_bind_null(stmt, 3);
            sqlite3_bind_text(stmt, 4, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
    }
    if (!ok) log::error(std::string("preference store: write failed: ") + sqlite3_errmsg(db_));
    sqlite3_clear_bindings(stmt);
    if (ok && exec(db_, "COMMIT")) {
        dirty_.clear();
        return true;
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    log::error("preference store: save failed; the values are kept and saved again later");
    return false;
}

std::map<std::string, std::string, std::less<>> PreferenceStore::dump() const {
    std::map<std::string, std::string, std::less<>> out;
    for (auto& [k, v] : values_)
        out[k] = std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v)) : std::get<std::string>(v);
    return out;
}

void PreferenceStore::sceneLoaded() {
    if (db_) sqlite3_exec(db_, "PRAGMA wal_checkpoint(PASSIVE)", nullptr, nullptr, nullptr);
}

namespace {
PreferenceStore* store() {
    if (!Engine::exists()) return nullptr;
    return Engine::current().system<PreferenceStore>();
}
}  // namespace

int Prefs::getInt(std::string_view key, int fallback) {
    auto* s = store();
    return s ? s->getInt(key, fallback) : fallback;
}
std::string Prefs::getString(std::string_view key, const std::string& fallback) {
    auto* s = store();
    return s ? s->getString(key, fallback) : fallback;
}
void Prefs::setInt(std::string_view key, int value) {
    if (auto* s = store()) s->setInt(key, value);
}
void Prefs::setString(std::string_view key, std::string value) {
    if (auto* s = store()) s->setString(key, std::move(value));
}
void Prefs::save() {
    if (auto* s = store()) s->save();
}

}  // namespace platform
