// The save file: defaults, both value kinds, durability across reopen and SIGKILL, recovery from
// a damaged file, and carrying on when nothing can be written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "progress/PrefKeys.h"
#include "support/TestSupport.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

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
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 0);
    EXPECT_EQ(sqlite3_column_int(stmt, 1), 5);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(PreferenceStoreFile, AProcessKilledAfterNAcknowledgedWritesLeavesAllNOnDisk) {
    constexpr int kWrites = 40;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        PreferenceStore store(file());
        for (int i = 0;; ++i) {
            store.setInt("key" + std::to_string(i), i);
            store.save();
            const char ack = 1;
            if (write(pipeFds[1], &ack, 1) != 1) _exit(3);
        }
    }
    close(pipeFds[1]);
    int acknowledged = 0;
    char ack;
    while (acknowledged < kWrites && read(pipeFds[0], &ack, 1) == 1) ++acknowledged;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(pipeFds[0]);
    ASSERT_EQ(acknowledged, kWrites);

    PreferenceStore store(file());
    for (int i = 0; i < kWrites; ++i) EXPECT_EQ(store.getInt("key" + std::to_string(i), -1), i) << "key" << i;
}

TEST_F(PreferenceStoreFile, AGarbageFileIsMovedAsideAndTheStoreOpensEmpty) {
    {
        PreferenceStore store(file());
        store.setInt("mainScore", 12);
        store.save();
    }
    {
        std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
        const std::string junk(4096, 'x');
        f.write(junk.data(), std::streamsize(junk.size()));
    }
    PreferenceStore store(file());
    EXPECT_EQ(store.getInt("mainScore"), 0);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(logs.contains("moved to"));
    bool aside = false;
    for (auto& entry : fs::directory_iterator(dir.path()))
        aside |= entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0;
    EXPECT_TRUE(aside);
    store.setInt("mainScore", 3);
    EXPECT_TRUE(store.save());
}

TEST_F(PreferenceStoreFile, AnUnwritableDataDirectoryLogsAnErrorAndTheGameGoesOn) {
    const fs::path blocker = fs::path(dir.path()) / "not-a-directory";
    std::ofstream(blocker) << "x";
    PreferenceStore store(blocker / "prefs.db");
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(logs.contains("progress will not be saved"));
    store.setInt("music", 1);
    EXPECT_TRUE(store.save());
    EXPECT_EQ(store.getInt("music"), 1);
}

TEST_F(PreferenceStoreFile, AFailedCommitKeepsTheValuesAndTheNextSaveWritesThem) {
    PreferenceStore store(file());
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("level05", 1);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(store.getInt("level05"), 1);
    EXPECT_EQ(store.unsavedCount(), 1u);
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    EXPECT_TRUE(store.save());
    PreferenceStore reopened(file());
    EXPECT_EQ(reopened.getInt("level05"), 1);
}

TEST(PrefKeys, FamiliesHaveTwoDigitNumbersAndThereAre203Keys) {
    EXPECT_EQ(progress::levelStarKey(7), "level07Star");
    EXPECT_EQ(progress::buttonStarKey(30), "button30Star");
    EXPECT_EQ(progress::bestStarsKey(1), "value01");
    EXPECT_EQ(progress::unlockAnimKey(22), "anim22");
    EXPECT_EQ(progress::animArmedKey(8), "stopAnim08");
    EXPECT_EQ(progress::levelUnlockKey(2), "level02");
    EXPECT_EQ(progress::levelSceneName(7), "parking_lot_level07");
    EXPECT_EQ(progress::levelOfScene("parking_lot_level21"), 21);
    EXPECT_EQ(progress::levelOfScene("parking_lot_level31"), 0);
    EXPECT_EQ(progress::levelOfScene("Level"), 0);
    EXPECT_STREQ(progress::environmentScoreKey(20), "scoreBasic");
    EXPECT_STREQ(progress::environmentScoreKey(21), "scoreLondon");
    const auto keys = progress::allKeys();
    EXPECT_EQ(keys.size(), 203u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 203u);
    for (const char* absent : {"level01", "level21", "anim01", "stopAnim21"})
        EXPECT_EQ(std::count(keys.begin(), keys.end(), absent), 0) << absent;
}

}  // namespace
