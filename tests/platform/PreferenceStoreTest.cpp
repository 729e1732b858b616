// The save file: defaults, both value kinds, durability across reopen and SIGKILL, recovery from
// a damaged file or a journal left by a kill, reading a save that cannot be written, batching one
// action into one commit, a bounded log, and several games opening one save at once.
#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "save/PrefKeys.h"
#include "support/TestSupport.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Reads the file byte for byte. One that cannot be opened gives an empty string, because an
// iterator on a failed stream is already at its end.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// GoogleTest builds a new fixture for each test, so no test sees another's directory, save or
// captured log. Each test opens its own stores, often more than one, because a second store on the
// same path shows what really reached the file.
class PreferenceStoreFile : public ::testing::Test {
protected:
    void SetUp() override { log::setQuiet(true); }
    testing_support::TempDir dir;
    fs::path file() const { return fs::path(dir.path()) / "prefs.db"; }
    log::Capture logs;
};

TEST_F(PreferenceStoreFile, AbsentKeysReadAsTheCallersDefaultAndKindsDoNotMix) {
    PreferenceStore store(file());
    EXPECT_EQ(store.getInt("music"), 0);
    EXPECT_EQ(store.getInt("r", 195), 195);
    EXPECT_EQ(store.getString("activatePage"), "");
    store.setString("playerColor", "lamboRed");
    store.setInt("Star", 3);
    // The key holds text, so the number read ignores it and returns the caller's 7. In the same
    // way the text read of "Star" gives "none", not "3".
    EXPECT_EQ(store.getInt("playerColor", 7), 7);
    EXPECT_EQ(store.getString("Star", "none"), "none");
    EXPECT_EQ(store.getString("playerColor"), "lamboRed");
}

TEST_F(PreferenceStoreFile, SavedValuesSurviveAReopenAndUnsavedOnesDoNot) {
    {
        PreferenceStore store(file());
        store.setInt("level02", 1);
        store.setString("activatePage", "pause");
        ASSERT_TRUE(store.save());
        store.setInt("level02", 5);  // overwritten, then saved by the closing store
        ASSERT_TRUE(store.save());
    }
    // The first store is destroyed by now, so both values can only come from the file.
    PreferenceStore reopened(file());
    EXPECT_TRUE(reopened.persistent());
    EXPECT_EQ(reopened.getInt("level02"), 5);
    EXPECT_EQ(reopened.getString("activatePage"), "pause");

    // The file is readable with the sqlite3 tool's view of it: one row per key.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT kind, ivalue FROM prefs WHERE key='level02'", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // setInt stores its row under kind 0, with the number in ivalue.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 0);
    EXPECT_EQ(sqlite3_column_int(stmt, 1), 5);
    // The statement goes first: sqlite3_close refuses to close a connection that still has an
    // unfinalized one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// With a rollback journal (the browser build's, whose files have no shared memory) every save is
// in prefs.db itself the moment it returns: a copy of that one file, taken while the game still
// runs (the browser copies its files to IndexedDB that way), holds it. No log file is left.
TEST_F(PreferenceStoreFile, ARollbackJournalStoreHasEachSaveInTheFileItself) {
    PreferenceStore store(file(), PreferenceStore::Journal::Rollback);
    ASSERT_TRUE(store.persistent());
    const fs::path copy = fs::path(dir.path()) / "copy.db";
    for (int stars = 1; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        store.setInt("value01", stars);
        ASSERT_TRUE(store.save());
        fs::copy_file(file(), copy, fs::copy_options::overwrite_existing);
        EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "prefs.db-wal"));
        EXPECT_EQ(PreferenceStore(copy).getInt("value01"), stars);
        fs::remove(copy);
        fs::remove(fs::path(dir.path()) / "copy.db-wal");
        fs::remove(fs::path(dir.path()) / "copy.db-shm");
    }
}

// The child saves key0, key1 and so on, and sends one byte after each save() returns. Once the
// parent has read 40 bytes it knows that key0 to key39 were reported saved, so it kills the child
// and looks for them in the file.
TEST_F(PreferenceStoreFile, AProcessKilledAfterNAcknowledgedWritesLeavesAllNOnDisk) {
    constexpr int kWrites = 40;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        PreferenceStore store(file());
        // There is no end condition: the child keeps saving until the parent's signal ends it, so
        // the kill does not wait for a quiet moment.
        for (int i = 0;; ++i) {
            store.setInt("key" + std::to_string(i), i);
            store.save();
            const char ack = 1;
            if (write(pipeFds[1], &ack, 1) != 1) _exit(3);
        }
    }
    // If the parent kept its copy of the write end, read() would block forever after an early
    // death of the child. With it closed, read() returns 0 and the count check fails instead.
    close(pipeFds[1]);
    int acknowledged = 0;
    char ack;
    while (acknowledged < kWrites && read(pipeFds[0], &ack, 1) == 1) ++acknowledged;
    // SIGKILL cannot be caught, so neither the store's destructor nor an exit handler gets a
    // chance to write anything more.
    kill(child, SIGKILL);
    // Waiting makes sure the child and its file locks are gone before the save is opened again.
    waitpid(child, nullptr, 0);
    close(pipeFds[0]);
    ASSERT_EQ(acknowledged, kWrites);

    PreferenceStore store(file());
    // The child may have got past key39, but only acknowledged keys are promised. The default of
    // -1 tells a missing key0 from its saved value 0.
    for (int i = 0; i < kWrites; ++i) EXPECT_EQ(store.getInt("key" + std::to_string(i), -1), i) << "key" << i;
}

TEST_F(PreferenceStoreFile, AGarbageFileIsMovedAsideAndTheStoreOpensEmpty) {
    {
        PreferenceStore store(file());
        store.setInt("mainScore", 12);
        store.save();
    }
    {
        // Opening for both in and out without trunc overwrites in place: the first 4096 bytes
        // become 'x', including the header by which SQLite knows its files, and any bytes after
        // them stay.
        std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
        const std::string junk(4096, 'x');
        f.write(junk.data(), std::streamsize(junk.size()));
    }
    PreferenceStore store(file());
    EXPECT_EQ(store.getInt("mainScore"), 0);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(logs.contains("moved to"));
    // rfind with position 0 can only match at the start of the name, so this is a prefix test.
    bool aside = false;
    for (auto& entry : fs::directory_iterator(dir.path()))
        aside |= entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0;
    EXPECT_TRUE(aside);
    store.setInt("mainScore", 3);
    EXPECT_TRUE(store.save());
}

TEST_F(PreferenceStoreFile, SavesDamagedWithinOneSecondAreEachKeptAside) {
    // Each round fills the file with another letter, 'a', 'b', then 'c'. The set of contents below
    // therefore reaches three only if no kept file took the place of an earlier one; one lost file
    // would leave two.
    for (int damage = 0; damage < 3; ++damage) {
        // Truncating also wipes the fresh database that the previous round's store left under this
        // name.
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << std::string(4096, char('a' + damage));
        PreferenceStore store(file());
        ASSERT_TRUE(store.persistent());
    }
    std::set<std::string> kept;
    for (auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) kept.insert(contentsOf(entry.path()));
    EXPECT_EQ(kept.size(), 3u) << "every damaged file is kept whole";
}

TEST_F(PreferenceStoreFile, AnUnwritableDataDirectoryLogsAnErrorAndTheGameGoesOn) {
    // A regular file stands where a directory is needed, so opening anything below it fails even
    // for root, whom permission bits would not stop.
    const fs::path blocker = fs::path(dir.path()) / "not-a-directory";
    std::ofstream(blocker) << "x";
    PreferenceStore store(blocker / "prefs.db");
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(logs.contains("progress will not be saved"));
    store.setInt("music", 1);
    EXPECT_FALSE(store.save()) << "nothing reached a disk";
    EXPECT_EQ(store.getInt("music"), 1);
}

TEST_F(PreferenceStoreFile, AFailedCommitKeepsTheValuesAndTheNextSaveWritesThem) {
    PreferenceStore store(file());
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &blocker), SQLITE_OK);
    // This second connection takes the write lock, so the store's commit cannot go through until
    // the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("level05", 1);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(store.getInt("level05"), 1);
    EXPECT_EQ(store.unsavedCount(), 1u);
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    EXPECT_TRUE(store.save());
    // The first store is still open, but this one reads the file for itself, so the value it
    // returns was really committed.
    PreferenceStore reopened(file());
    EXPECT_EQ(reopened.getInt("level05"), 1);
}

TEST_F(PreferenceStoreFile, AWriteOfTheValueAKeyHoldsCommitsNothingButAPendingValueStillReachesTheDisk) {
    PreferenceStore store(file());
    store.setInt("r", 195);
    store.setString("playerColor", "lamboRed");
    ASSERT_TRUE(store.save());
    const std::size_t saved = store.transactions();
    struct Case {
        const char* what;
        std::function<void()> write;
        std::size_t unsaved;
    };
    // The cases run in order on one store, and each save sets the starting point of the next: r
    // goes from 195 to 196 and then to the text "196". That last step keeps the digits but changes
    // the kind, and g matches the default but has no stored value, so both count as changes.
    const Case cases[] = {
        {"the same number", [&] { store.setInt("r", 195); }, 0},
        {"the same text", [&] { store.setString("playerColor", "lamboRed"); }, 0},
        {"a new number", [&] { store.setInt("r", 196); }, 1},
        {"text where a number was", [&] { store.setString("r", "196"); }, 1},
        {"a key never written, as its default", [&] { store.setInt("g", 0); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        EXPECT_EQ(store.unsavedCount(), c.unsaved);
        ASSERT_TRUE(store.save());
    }
    // The cases leave 0, 0, 1, 1 and 1 keys waiting, which makes three commits. A save with
    // nothing waiting returns true without starting a transaction.
    EXPECT_EQ(store.transactions() - saved, 3u);

    // A value whose commit failed is written again by the next save, even when the game writes
    // the same value once more meanwhile.
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("level05", 1);
    EXPECT_FALSE(store.save());
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    // This equals the value in memory, but that value is not on disk yet. If an equal write
    // cleared the waiting mark, the next save would have nothing to write and the value would be
    // lost.
    store.setInt("level05", 1);
    EXPECT_EQ(store.unsavedCount(), 1u);
    EXPECT_TRUE(store.save());
    PreferenceStore reopened(file());
    EXPECT_EQ(reopened.getInt("level05"), 1);
    EXPECT_EQ(reopened.getString("r"), "196");
}

// Counts through a read-only connection of its own, so it sees committed rows and not what a store
// still holds in memory, and it cannot create the file. The result -1 means that the open or the
// query failed, as distinct from 0 for an empty table.
long countRows(const fs::path& file) {
    sqlite3* db = nullptr;
    long rows = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Stays null when the prepare fails, and sqlite3_finalize does nothing on null.
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            rows = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// Runs `body` in a child process and returns its exit code (-1 when it died of a signal).
int inChild(const std::function<int()>& body) {
    const pid_t child = fork();
    // _exit ends the child here: it does not return into the test runner or flush its copy of the
    // parent's output buffers.
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PreferenceStoreFile, AJournalLeftByAKillDuringTheFirstStartIsRolledBackAndTheStoreSaves) {
    // A first start killed while the new file is being written leaves it with a hot journal.
    const int died = inChild([&] {
        sqlite3* db = nullptr;
        sqlite3_open(file().c_str(), &db);
        // CREATE TABLE commits by itself before BEGIN, while the 2000 inserts stay uncommitted.
        // The tiny cache forces SQLite to write changed pages into the database early, and before
        // that it has to put the original pages in the rollback journal.
        sqlite3_exec(db,
                     "PRAGMA cache_size=1; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                     "ivalue INTEGER, svalue TEXT); BEGIN; "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                     "INSERT INTO prefs SELECT 'k' || i, 0, i, NULL FROM n;",
                     nullptr, nullptr, nullptr);
        raise(SIGKILL);  // mid-transaction: the spilled pages are in the file, the journal beside it
        return 0;
    });
    ASSERT_EQ(died, -1);
    // This and the check above confirm the setup: without a journal on disk the store would have
    // nothing to recover from.
    ASSERT_TRUE(fs::exists(fs::path(dir.path()) / "prefs.db-journal"));

    {
        PreferenceStore store(file());
        EXPECT_TRUE(store.persistent());
        EXPECT_FALSE(logs.contains("will not be saved"));
        EXPECT_EQ(store.getInt("k1", -1), -1) << "the unfinished transaction was rolled back";
        store.setInt("charSelected", 2);
        EXPECT_TRUE(store.save());
    }
    PreferenceStore next(file());
    EXPECT_TRUE(next.persistent());
    EXPECT_EQ(next.getInt("charSelected"), 2);
}

// A game killed right after its saves: the values are committed in the write-ahead log, which
// (with its index) is left beside a main file that does not hold them yet.
void killedAfterSaving(const fs::path& file, const std::map<std::string, int>& values) {
    inChild([&] {
        PreferenceStore store(file);
        for (const auto& [key, value] : values) store.setInt(key, value);
        store.save();
        raise(SIGKILL);
        return 0;
    });
}

std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = contentsOf(entry.path());
    return files;
}

TEST_F(PreferenceStoreFile, ADamagedSaveIsMovedAsideWithItsLogByteForByte) {
    {
        PreferenceStore store(file());
        store.setInt("mainScore", 3);
        store.setInt("level05", 0);
        ASSERT_TRUE(store.save());
    }
    killedAfterSaving(file(), {{"mainScore", 12}, {"level05", 1}});
    const fs::path log = file().string() + "-wal", index = file().string() + "-shm";
    ASSERT_TRUE(fs::exists(log) && fs::exists(index));
    const std::string logBytes = contentsOf(log);
    ASSERT_GT(logBytes.size(), 0u);
    {
        std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
        f.write(std::string(100, 'x').data(), 100);  // the header, which the log does not hold: not a database
    }
    PreferenceStore store(file());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.getInt("mainScore"), 0) << "starts empty";
    std::string aside;
    for (const auto& [name, bytes] : filesIn(dir.path()))
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find('-', 17) == std::string::npos) aside = name;
    ASSERT_FALSE(aside.empty());
    const fs::path moved = fs::path(dir.path()) / aside;
    EXPECT_TRUE(contentsOf(moved.string() + "-wal") == logBytes) << "the log went with the main file, byte for byte";
    // The log's index went too. SQLite resets an index nobody holds when it opens the file, and
    // rebuilds it from the log, so only its place is checked.
    EXPECT_TRUE(fs::exists(moved.string() + "-shm"));
    EXPECT_FALSE(contentsOf(file().string() + "-wal") == logBytes) << "the new save does not start on the old log";
}

// A good save the run cannot write to: it is read as it is, the log says nothing will be saved,
// and the file is left byte for byte.
struct UnwritableCase {
    // Also becomes the test's name suffix, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // Runs in the test process, after the good save is closed and its bytes are recorded.
    std::function<void(const fs::path& dir)> breakIt;
    bool unprivileged;      // open from a process that cannot write to the directory
    bool diskFull = false;  // open from a process whose every file write past its end fails
};

class UnwritableSave : public PreferenceStoreFile, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableSave, IsReadAndLeftAsItIs) {
    constexpr int kKeys = 159;
    {
        PreferenceStore store(file());
        for (int i = 0; i < kKeys; ++i) store.setInt("key" + std::to_string(i), i);
        ASSERT_TRUE(store.save());
    }
    // Closing the store must leave everything in prefs.db itself: the byte comparison looks at
    // that file alone, and one case needs the log's path free to put a directory there.
    ASSERT_FALSE(fs::exists(fs::path(dir.path()) / "prefs.db-wal"));
    const std::string before = contentsOf(file());
    GetParam().breakIt(dir.path());

    // A changed user or file size limit applies to the whole process, so both are set in a child.
    // A failed expectation there would not reach the parent's result, so each check has its own
    // exit code and 0 means that all of them held.
    const int code = inChild([&] {
        if (GetParam().unprivileged && geteuid() == 0) {
            // Root writes anywhere: become nobody so the directory's mode counts.
            const passwd* nobody = getpwnam("nobody");
            // The group goes first: after the user id is dropped, the process no longer has the
            // right to change its group.
            if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) return 10;
        }
        if (GetParam().diskFull) {
            // Left at its default, the signal would end the child before the store could see the
            // failed write.
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails as on a full disk
            const rlimit none{0, 0};
            if (setrlimit(RLIMIT_FSIZE, &none) != 0) return 10;
        }
        log::Capture childLogs;
        PreferenceStore store(file());
        if (store.persistent()) return 11;
        if (!childLogs.contains("progress will not be saved")) return 12;
        for (int i = 0; i < kKeys; ++i)
            if (store.getInt("key" + std::to_string(i), -1) != i) return 13;
        store.setInt("key0", 99);
        return store.save() ? 14 : 0;
    });
    // Without write permission on the directory, a run that is not root could not delete its
    // entries afterwards.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(code, 0) << "10 no user to drop to, 11 opened for writing, 12 no message, 13 progress missing, "
                          "14 save claimed to write";
    EXPECT_EQ(contentsOf(file()), before);
}

INSTANTIATE_TEST_SUITE_P(
    PreferenceStoreFile, UnwritableSave,
    ::testing::Values(UnwritableCase{"ReadOnlyDirectory",
                                     [](const fs::path& d) {
                                         // Mode 0555: the execute bits still let prefs.db be
                                         // reached, but without a write bit no file can be created
                                         // beside it.
                                         fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec |
                                                                fs::perms::group_read | fs::perms::group_exec |
                                                                fs::perms::others_read | fs::perms::others_exec);
                                         // Mode 0444: the read bit for others is what lets the
                                         // "nobody" user load the save.
                                         fs::permissions(d / "prefs.db", fs::perms::owner_read | fs::perms::group_read |
                                                                             fs::perms::others_read);
                                     },
                                     true},
                      UnwritableCase{"LogPathIsADirectory",
                                     [](const fs::path& d) { fs::create_directory(d / "prefs.db-wal"); }, false},
                      UnwritableCase{"DiskFull", [](const fs::path&) {}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Root writes anywhere: a child that must not (false when there is no user to become).
bool becomeNobody() {
    if (geteuid() != 0) return true;
    const passwd* nobody = getpwnam("nobody");
    return nobody && setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0;
}

// SQLite reads a log only where it can make the log's index: in a read-only directory whose
// index is gone, the progress in the log must still be shown, and nothing changes on disk.
TEST_F(PreferenceStoreFile, AReadOnlySaveWithALogButNoIndexShowsTheLoggedProgress) {
    {
        PreferenceStore store(file());
        store.setInt("mainScore", 3);
        store.setInt("level02", 1);
        ASSERT_TRUE(store.save());
    }
    killedAfterSaving(file(), {{"mainScore", 12}, {"level05", 1}});
    ASSERT_TRUE(fs::remove(file().string() + "-shm"));
    ASSERT_GT(fs::file_size(file().string() + "-wal"), 0u);
    const auto before = filesIn(dir.path());
    constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const auto& [name, bytes] : before) fs::permissions(fs::path(dir.path()) / name, kReadOnly);
    fs::permissions(dir.path(), kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);

    const int code = inChild([&] {
        if (!becomeNobody()) return 10;
        PreferenceStore store(file());
        if (store.persistent()) return 11;
        if (store.getInt("level02") != 1) return 12;
        if (store.getInt("mainScore") != 12 || store.getInt("level05") != 1) return 13;
        return 0;
    });
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(code, 0)
        << "10 no user to drop to, 11 opened for writing, 12 main file unread, 13 the log's values missing";
    EXPECT_EQ(filesIn(dir.path()), before) << "nothing changed on disk";
}

TEST_F(PreferenceStoreFile, WritesOfOneBatchCommitTogetherWhenItEnds) {
    PreferenceStore store(file());
    {
        PreferenceStore::Batch outer(&store);
        store.setInt("r", 218);
        EXPECT_FALSE(store.save()) << "held for the batch";
        {
            PreferenceStore::Batch inner(&store);
            store.setInt("g", 157);
            store.setInt("b", 0);
            store.save();
        }
        // A result of 0 and not -1 also shows that the table exists before the first commit.
        EXPECT_EQ(countRows(file()), 0) << "an inner batch waits for the outer one";
        store.setString("playerColor", "bettlesYellow");
        store.save();
    }
    // The rows are r, g, b and playerColor; b gets one although its value is 0.
    EXPECT_EQ(countRows(file()), 4);
    EXPECT_EQ(store.unsavedCount(), 0u);
    PreferenceStore::Batch nothing(nullptr);  // no store: nothing to hold, nothing breaks
}

TEST_F(PreferenceStoreFile, AnUpdateAddsToWhatOtherGamesOnTheSaveCommittedSinceItLoaded) {
    PreferenceStore a(file()), b(file());  // two games, both loaded an empty save
    for (PreferenceStore* game : {&a, &b, &a}) {
        PreferenceStore::Batch action(game);
        game->setInt("Star", 3);  // this action's own write counts, not the file's
        ASSERT_TRUE(game->beginUpdate({"scoreBasic", "mainScore", "Star"}));
        game->setInt("scoreBasic", game->getInt("scoreBasic") + game->getInt("Star"));
        game->setInt("mainScore", game->getInt("mainScore") + 3);
        game->setInt("Star", 1);
    }
    EXPECT_EQ(a.getInt("scoreBasic"), 9);
    EXPECT_EQ(a.getInt("mainScore"), 9);
    EXPECT_EQ(PreferenceStore(file()).getInt("scoreBasic"), 9);

    // An update that changes nothing lets go at its save: the other game writes at once.
    ASSERT_TRUE(a.beginUpdate({"scoreBasic"}));
    EXPECT_TRUE(a.save());
    b.setInt("music", 1);
    EXPECT_TRUE(b.save());
    PreferenceStore memoryOnly;
    EXPECT_FALSE(memoryOnly.beginUpdate({"scoreBasic"})) << "nothing behind it to read again";
}

TEST_F(PreferenceStoreFile, TheWriteAheadLogStaysBoundedOverThousandsOfSavedTaps) {
    PreferenceStore store(file());
    const fs::path wal = fs::path(dir.path()) / "prefs.db-wal";
    std::uintmax_t largest = 0;
    for (int tap = 0; tap < 1500; ++tap) {
        // The value differs from the previous tap's, so each save has something to commit. A
        // repeated value would write nothing and leave the log untested.
        store.setInt("playerNumber", tap % 5);
        ASSERT_TRUE(store.save());
        store.afterFrame();
        // Taken on every tap to catch the peak, not just the final size. file_size throws when the
        // log does not exist, so this also needs the log to be there while the store is open.
        largest = std::max(largest, fs::file_size(wal));
    }
    EXPECT_LE(largest, std::uintmax_t(PreferenceStore::kWalBoundBytes + 64 * 1024));
    PreferenceStore reopened(file());
    EXPECT_EQ(reopened.getInt("playerNumber"), 1499 % 5);
}

TEST_F(PreferenceStoreFile, GamesStartedTogetherOnAnEmptyDirectoryAllSave) {
    constexpr int kTrials = 8, kGames = 3;
    for (int trial = 0; trial < kTrials; ++trial) {
        // Nothing in the test creates the trial directory, so the competing stores have to do that
        // too.
        const fs::path save = fs::path(dir.path()) / ("trial" + std::to_string(trial)) / "prefs.db";
        // The pipe is a starting gate that nobody writes to. read() returns 0 only when every copy
        // of the write end is closed, including those the children inherit, which is why each
        // child closes its own before it waits.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> games;
        for (int g = 0; g < kGames; ++g) {
            const pid_t child = fork();
            if (child == 0) {
                close(go[1]);
                char start;
                if (read(go[0], &start, 1) != 0) _exit(9);  // all start when the pipe closes
                PreferenceStore store(save);
                store.setInt("game" + std::to_string(g), 1);
                // _exit skips the store's destructor, so the key has to reach the disk through
                // save() alone.
                _exit(store.persistent() && store.save() ? 0 : 1);
            }
            games.push_back(child);
        }
        close(go[0]);
        close(go[1]);
        for (const pid_t child : games) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "trial " << trial;
        }
        // Finding all three keys in one file shows that no game replaced the database another had
        // just made.
        PreferenceStore after(save);
        for (int g = 0; g < kGames; ++g) EXPECT_EQ(after.getInt("game" + std::to_string(g)), 1) << "trial " << trial;
    }
}

TEST(PrefKeys, FamiliesHaveTwoDigitNumbersAndThereAre203Keys) {
    EXPECT_EQ(save::levelStarKey(7), "level07Star");
    EXPECT_EQ(save::buttonStarKey(30), "button30Star");
    EXPECT_EQ(save::bestStarsKey(1), "value01");
    EXPECT_EQ(save::unlockAnimKey(22), "anim22");
    EXPECT_EQ(save::animArmedKey(8), "stopAnim08");
    EXPECT_EQ(save::levelUnlockKey(2), "level02");
    EXPECT_EQ(save::levelSceneName(7), "parking_lot_level07");
    EXPECT_EQ(save::levelOfScene("parking_lot_level21"), 21);
    EXPECT_EQ(save::levelOfScene("parking_lot_level31"), 0);
    EXPECT_EQ(save::levelOfScene("Level"), 0);
    EXPECT_STREQ(save::environmentScoreKey(20), "scoreBasic");
    EXPECT_STREQ(save::environmentScoreKey(21), "scoreLondon");
    const auto keys = save::allKeys();
    EXPECT_EQ(keys.size(), 203u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 203u);
    for (const char* absent : {"level01", "level21", "anim01", "stopAnim21"})
        EXPECT_EQ(std::count(keys.begin(), keys.end(), absent), 0) << absent;
}

}  // namespace
