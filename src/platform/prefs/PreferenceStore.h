// Integer and string values under string keys, read from memory and saved to SQLite
// (prefs.db: table prefs(key, kind, ivalue, svalue)). save() commits what changed in one
// transaction; a failed commit keeps the values in memory and is retried at the next save.
// A corrupt file is moved aside with its log and the store starts empty; a good file that cannot
// be written (read-only directory, full disk) is read as it is, log included, and left alone, and
// the run saves nothing.
#pragma once

#include <filesystem>
#include <initializer_list>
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
    // How a commit reaches the file: through a write-ahead log (quick commits that wait for no
    // reader), or a rollback journal, for file systems without shared memory (the browser's).
    enum class Journal { WriteAhead, Rollback };
    // Backed by the SQLite file at `file` (created if missing).
    explicit PreferenceStore(const std::filesystem::path& file, Journal journal = Journal::WriteAhead);
    ~PreferenceStore() override;

    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, const std::string& fallback = {}) const;
    // A write of the value a key already holds changes nothing, and leaves nothing to save.
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string value);
    // Commits every change since the last successful save. False when nothing reached the disk:
    // the commit failed (logged), the store is memory only, or a batch is open.
    bool save();

    // Read-modify-write for values computed from others (sums): opens the write transaction now,
    // waiting for another game's, and reads `keys` again from the file, so what other games on
    // the same save committed since this one loaded is counted. The transaction stays open until
    // the next save commits (the end of the outermost batch), so nobody can commit in between.
    // Keys this game has not yet saved keep their own value. False when no file is behind the
    // store or the transaction could not begin; the values in memory are then used as they are.
    bool beginUpdate(std::initializer_list<std::string_view> keys);

    // Saves asked for while a batch is open wait for the outermost batch to end and then commit
    // together, so one player action is one transaction. A null store makes a batch that does nothing.
    class Batch {
    public:
        explicit Batch(PreferenceStore* store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PreferenceStore* store_;
    };

    bool persistent() const { return db_ != nullptr; }
    std::size_t unsavedCount() const { return dirty_.size(); }
    // Saves that carried changes: each one transaction on disk (or, memory only, would have been).
    std::size_t transactions() const { return transactions_; }
    std::map<std::string, std::string, std::less<>> dump() const;

    // The write-ahead log is checkpointed at scene loads that follow a commit, where a short stall
    // goes unseen, and at a frame end once it has grown past kWalBoundBytes, so it never fills a
    // small disk.
    static constexpr long kWalBoundBytes = 1 << 20;
    void afterFrame() override;
    void sceneLoaded() override;

private:
    using Value = std::variant<int, std::string>;
    enum class Opened { Ok, Corrupt, Unwritable };
    enum class Health { Ok, Corrupt, Unreadable };
    Opened openFile(const std::filesystem::path& file, std::string& reason);
    Opened openReadWrite(const std::filesystem::path& file, std::string& reason);
    void readWithoutWriting(const std::filesystem::path& file);
    Health readOpened(const std::string& uri, int flags);
    Health readCopy(const std::filesystem::path& file);
    Health readAll();
    void moveAside(const std::filesystem::path& file);
    void close();
    void checkpoint();
    void set(std::string_view key, Value value);
    bool reread(std::string_view key);
    void endUpdate();

    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    sqlite3* db_ = nullptr;
    Journal journal_ = Journal::WriteAhead;
    sqlite3_stmt* upsert_ = nullptr;  // prepared once: saves run after every write
    int batchDepth_ = 0;
    bool writing_ = false;  // a write transaction is open (beginUpdate), committed by save()
    std::size_t transactions_ = 0;
    long walPages_ = 0;  // pages in the log after the last commit
    long pageSize_ = 4096;
};

// Facade for components: the running engine's store. Every game write is followed by save().
struct Prefs {
    static int getInt(std::string_view key, int fallback = 0);
    static std::string getString(std::string_view key, const std::string& fallback = {});
    static void setInt(std::string_view key, int value);
    static void setString(std::string_view key, std::string value);
    static void save();
    static bool beginUpdate(std::initializer_list<std::string_view> keys);
    // Every write of one player action inside this scope commits together when it ends.
    static PreferenceStore::Batch batch();
};

}  // namespace platform
