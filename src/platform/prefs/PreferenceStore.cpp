// SQLite-backed preference store. Reads never touch the disk; writes reach it at save().
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <system_error>
#include <thread>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/prefs/SavedFiles.h"

namespace platform {
namespace {

// Several games started at once wait for each other's set-up instead of giving up.
constexpr int kOpenBusyMilliseconds = 5000;
// A save waits only a little for another process: it is retried at the next save anyway.
constexpr int kSaveBusyMilliseconds = 200;
// An update must see the other games' commits, or their stars are lost: it waits as long as an open,
// even on a loaded machine where the game holding the lock is slow to finish its action.
constexpr int kUpdateBusyMilliseconds = 5000;

int run(sqlite3* db, const char* sql, std::string& reason) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) reason = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return rc;
}

bool exec(sqlite3* db, const char* sql) {
    std::string reason;
    if (run(db, sql, reason) == SQLITE_OK) return true;
    log::error("preference store: " + reason);
    return false;
}

bool damaged(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

// A file: URI for the path, so read-only and immutable opens can be asked for.
std::string uriFor(const std::filesystem::path& file, const char* query) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(unsigned char)c >> 4];
            uri += kHex[c & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::filesystem::path& file, Journal journal) : journal_(journal) {
    std::string reason;
    switch (openFile(file, reason)) {
        case Opened::Ok:
            return;
        case Opened::Corrupt:
            // Closing must not copy the log into the damaged file: both are moved aside as they are.
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            close();
            values_.clear();
            moveAside(file);
            if (openFile(file, reason) == Opened::Ok) return;
            break;
        case Opened::Unwritable:
            break;
    }
    close();
    if (values_.empty()) readWithoutWriting(file);
    log::error("preference store: cannot write " + file.string() + " (" + reason +
               "); progress will not be saved this run");
}

PreferenceStore::~PreferenceStore() {
    if (db_) {
        save();
        sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    close();
}

PreferenceStore::Opened PreferenceStore::openFile(const std::filesystem::path& file, std::string& reason) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Read-write whenever the directory allows it, so SQLite can roll back a journal left by a
    // process killed mid-write; a read-only open would take that file as unwritable for good.
    // Switching a new file to the write-ahead log can be refused at once, without waiting, while
    // another game sets it up: start over until that game is done.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenBusyMilliseconds);
    for (;;) {
        const Opened opened = openReadWrite(file, reason);
        if (opened == Opened::Ok) {
            sqlite3_busy_timeout(db_, kSaveBusyMilliseconds);
            return opened;
        }
        const int rc = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_OK;
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || std::chrono::steady_clock::now() > giveUp) return opened;
        close();
        values_.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

PreferenceStore::Opened PreferenceStore::openReadWrite(const std::filesystem::path& file, std::string& reason) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return Opened::Unwritable;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return Opened::Unwritable;
    }
    sqlite3_busy_timeout(db_, kOpenBusyMilliseconds);
    const char* mode = journal_ == Journal::WriteAhead ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=TRUNCATE";
    for (const char* pragma : {mode, "PRAGMA synchronous=NORMAL"}) {
        const int rc = run(db_, pragma, reason);
        if (damaged(rc)) return Opened::Corrupt;
        if (rc != SQLITE_OK) return Opened::Unwritable;
    }
    const Health health = readAll();
    if (health == Health::Corrupt) return Opened::Corrupt;
    if (health == Health::Unreadable) {
        reason = sqlite3_errmsg(db_);
        return Opened::Unwritable;
    }
    const int rc = run(db_,
                       "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                       "ivalue INTEGER, svalue TEXT)",
                       reason);
    if (rc != SQLITE_OK) return damaged(rc) ? Opened::Corrupt : Opened::Unwritable;
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4)", -1,
                           &upsert_, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return Opened::Unwritable;
    }
    // Our own hook replaces SQLite's automatic checkpoint, whose stall would land mid-frame.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<PreferenceStore*>(self)->walPages_ = pages;
            return SQLITE_OK;
        },
        this);
    sqlite3_stmt* size = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &size, nullptr) == SQLITE_OK &&
        sqlite3_step(size) == SQLITE_ROW)
        pageSize_ = sqlite3_column_int(size, 0);
    sqlite3_finalize(size);
    // A log left by a run that was killed is copied back at the first scene load, like our own.
    std::error_code ec;
    const std::uintmax_t leftBytes = std::filesystem::file_size(file.string() + "-wal", ec);
    if (!ec && walPages_ == 0) walPages_ = long(leftBytes / std::uintmax_t(pageSize_));
    return Opened::Ok;
}

void PreferenceStore::readWithoutWriting(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    // Read-only first, which still sees the write-ahead log. SQLite reads a log only where it can
    // make the log's index beside it: failing that, a private copy of the two files is read, and
    // immutable (the main file alone) is the last resort.
    const std::uintmax_t logBytes = std::filesystem::file_size(file.string() + "-wal", ec);
    const bool hasLog = !ec && logBytes > 0;
    for (const char* query : {"mode=ro", "copy", "immutable=1"}) {
        const std::string_view how = query;
        if (how == "copy" && !hasLog) continue;
        values_.clear();
        const Health health = how == "copy" ? readCopy(file) : readOpened(uriFor(file, query), SQLITE_OPEN_READONLY);
        if (health == Health::Ok) {
            log::warning("preference store: read " + std::to_string(values_.size()) + " saved values from " +
                         file.string() + " without writing to it" +
                         (how == "immutable=1" && hasLog ? " (its write-ahead log could not be read)" : ""));
            return;
        }
    }
    values_.clear();
}

PreferenceStore::Health PreferenceStore::readOpened(const std::string& uri, int flags) {
    Health health = Health::Unreadable;
    if (sqlite3_open_v2(uri.c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) health = readAll();
    close();
    return health;
}

PreferenceStore::Health PreferenceStore::readCopy(const std::filesystem::path& file) {
    std::error_code ec;
    std::string dir = (std::filesystem::temp_directory_path(ec) / "kerbside-save-XXXXXX").string();
    if (ec || !::mkdtemp(dir.data())) return Health::Unreadable;
    const std::filesystem::path copy = std::filesystem::path(dir) / "prefs.db";
    Health health = Health::Unreadable;
    constexpr auto kOwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    const std::filesystem::path log = copy.string() + "-wal";
    if (std::filesystem::copy_file(file, copy, ec) && std::filesystem::copy_file(file.string() + "-wal", log, ec)) {
        std::filesystem::permissions(copy, kOwnerOnly, ec);
        std::filesystem::permissions(log, kOwnerOnly, ec);
        health = readOpened(uriFor(copy, "mode=rw"), SQLITE_OPEN_READWRITE);
    }
    std::filesystem::remove_all(dir, ec);
    return health;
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
    if (!healthy)
        return (rc == SQLITE_ROW || rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) ? Health::Corrupt : Health::Unreadable;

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
    writing_ = false;  // closing rolls back a transaction still open
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PreferenceStore::moveAside(const std::filesystem::path& file) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Two damaged saves within one second each keep their own copy.
    const std::filesystem::path aside = unusedPath(file.string() + ".corrupt-" + std::to_string(stamp), "");
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    // Its log and the log's index go with it under the same name: the log may hold the newest
    // progress, and someone may yet recover it.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file, sideAside = aside;
        side += suffix;
        sideAside += suffix;
        if (std::filesystem::exists(std::filesystem::symlink_status(side, ec)))
            std::filesystem::rename(side, sideAside, ec);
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

void PreferenceStore::setInt(std::string_view key, int value) { set(key, value); }

void PreferenceStore::setString(std::string_view key, std::string value) { set(key, std::move(value)); }

void PreferenceStore::set(std::string_view key, Value value) {
    // A key given the value it already holds changes nothing on disk: no commit (a level start
    // hands every car the stored paint, which writes it back). A key whose earlier commit failed
    // stays marked, so its value still reaches the disk.
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    dirty_.emplace(key);
}

PreferenceStore::Batch::Batch(PreferenceStore* store) : store_(store) {
    if (store_) ++store_->batchDepth_;
}

PreferenceStore::Batch::~Batch() {
    if (store_ && --store_->batchDepth_ == 0) store_->save();
}

bool PreferenceStore::save() {
    if (batchDepth_ > 0) return false;
    if (!dirty_.empty()) ++transactions_;
    if (!db_) {
        dirty_.clear();  // nothing will ever be written: the values live in memory only
        return false;
    }
    if (dirty_.empty()) {
        if (writing_) endUpdate();  // an update that changed nothing: let the other games write
        return true;
    }
    if (!writing_ && !exec(db_, "BEGIN IMMEDIATE")) return false;
    writing_ = false;  // this save ends the transaction, committed or rolled back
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
        keepSavedFiles();
        return true;
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    log::error("preference store: save failed; the values are kept and saved again later");
    return false;
}

bool PreferenceStore::beginUpdate(std::initializer_list<std::string_view> keys) {
    if (!db_) return false;
    if (!writing_) {
        sqlite3_busy_timeout(db_, kUpdateBusyMilliseconds);
        const bool began = exec(db_, "BEGIN IMMEDIATE");
        sqlite3_busy_timeout(db_, kSaveBusyMilliseconds);
        if (!began) return false;
        writing_ = true;
    }
    bool ok = true;
    for (const std::string_view key : keys) ok = reread(key) && ok;
    return ok;
}

void PreferenceStore::endUpdate() {
    writing_ = false;
    if (!exec(db_, "COMMIT")) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Inside the write transaction the file holds the newest commit of every game.
bool PreferenceStore::reread(std::string_view key) {
    if (dirty_.find(key) != dirty_.end()) return true;  // written here and not yet saved: ours counts
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT kind, ivalue, svalue FROM prefs WHERE key = ?1", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        Value fresh = sqlite3_column_int(stmt, 0) == 0 ? Value(int(sqlite3_column_int64(stmt, 1)))
                                                       : Value(std::string(text ? text : ""));
        values_.insert_or_assign(std::string(key), std::move(fresh));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

std::map<std::string, std::string, std::less<>> PreferenceStore::dump() const {
    std::map<std::string, std::string, std::less<>> out;
    for (auto& [k, v] : values_)
        out[k] = std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v)) : std::get<std::string>(v);
    return out;
}

void PreferenceStore::checkpoint() {
    // Passive: it never waits for another process. Once it has copied the whole log back, the next
    // commit starts the log over at its beginning, so the file stays near the bound.
    if (db_ && sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
        walPages_ = 0;
}

void PreferenceStore::afterFrame() {
    if (walPages_ * pageSize_ > kWalBoundBytes) checkpoint();
}

void PreferenceStore::sceneLoaded() {
    // Nothing committed since the last checkpoint: nothing to copy back, and no syncs to wait for.
    if (walPages_ > 0) checkpoint();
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
bool Prefs::beginUpdate(std::initializer_list<std::string_view> keys) {
    auto* s = store();
    return s && s->beginUpdate(keys);
}
PreferenceStore::Batch Prefs::batch() { return PreferenceStore::Batch(store()); }

}  // namespace platform
