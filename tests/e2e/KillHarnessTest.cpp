// The save against SIGKILL: the real game is started on an empty data directory and taps paint
// swatches in the garage, and is killed at moments spread over its first start and the taps.
// After every kill the next start must save, the file must pass an integrity check, the last
// acknowledged tap must be there and the paint must match one swatch whole. A second run
// unlocks a car with a video watched to the end and is killed around "Reward earned", its close
// and the half second after: once the player has seen the reward, the car is in the save.
// KERBSIDE_KILLS sets the number of kills (a few dozen by default; thousands for a long run).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "garage/ButtonControllerGarage.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "save/PrefKeys.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kTaps = 200;
constexpr int kSwatchesUsed = 3;  // consecutive taps differ, and an older tap differs from both

const ButtonControllerGarage::Swatch& swatchOfTap(int tap) {
    return ButtonControllerGarage::kSwatches[tap % kSwatchesUsed];
}

int killCount() {
    const char* env = std::getenv("KERBSIDE_KILLS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 30;
}

fs::path writeScript(const fs::path& dir) {
    const fs::path script = dir / "paint.txt";
    std::ofstream out(script);
    // The dump after each tap is its acknowledgement: the tap's save has returned by then.
    for (int tap = 0; tap < kTaps; ++tap)
        out << "click " << swatchOfTap(tap).operation << "\ndump prefs\nwait frames 1\n";
    return script;
}

// Starts the game in the garage with the paint script; its stdout goes to `out`.
pid_t startGame(const fs::path& dataDir, const fs::path& script, const fs::path& out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string data = dataDir.string(), scriptPath = script.string();
    std::vector<const char*> argv{KERBSIDE_BINARY, "--headless", "--data-dir",       data.c_str(), "--scene",
                                  "Garage",        "--script",   scriptPath.c_str(), nullptr};
    pid_t pid = -1;
    posix_spawn(&pid, KERBSIDE_BINARY, &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The video unlock as a player does it: page to the Mustank, tap its video button, watch to the
// end; the dump when "Reward earned" shows (its close button is up) is the acknowledgement, and
// the script goes on to close the video and wait past the unlock's half second.
fs::path writeVideoScript(const fs::path& dir) {
    const fs::path script = dir / "video.txt";
    std::ofstream out(script);
    out << "wait seconds 1.5\nclick ClickRightArrow\nwait frames 2\nclick ClickVideoAdsMustank\n"
           "wait seconds 5.2\nexpect active closeVideo\ndump prefs\nwait seconds 0.25\nclick closeVideo\n"
           "dump prefs\nwait seconds 1\ndump prefs\n";
    return script;
}

// How many dumps have begun (each lists the key the ad manager writes when a video loads).
int dumpsBegun(const fs::path& out) {
    std::ifstream in(out);
    int dumps = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(std::string(save::kActivateGarageVideoButtons) + " = ", 0) == 0) ++dumps;
    return dumps;
}

// The index of the last tap whose dump has begun, or -1.
int lastAcknowledgedTap(const fs::path& out) {
    std::ifstream in(out);
    int acknowledged = -1;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("playerColor = ", 0) == 0) ++acknowledged;
    return acknowledged;
}

std::string integrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return verdict;
}

TEST(KillHarness, EveryKillOfAFirstStartOrAPaintTapLeavesASaveThatWorks) {
    platform::log::setQuiet(true);
    testing_support::TempDir dir;
    const fs::path script = writeScript(dir.path());

    // One run to the end sets the span over which the kills are spread.
    const fs::path fullRun = fs::path(dir.path()) / "full";
    const auto begun = Clock::now();
    const pid_t whole = startGame(fullRun, script, fullRun.string() + ".out");
    ASSERT_GT(whole, 0);
    int status = 0;
    waitpid(whole, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the paint script fails on its own";
    const auto span = Clock::now() - begun;

    const int kills = killCount();
    int torn = 0, lost = 0, unsaved = 0, damaged = 0;
    for (int k = 0; k < kills; ++k) {
        const fs::path data = fs::path(dir.path()) / ("kill" + std::to_string(k));
        const fs::path out = data.string() + ".out";
        const pid_t game = startGame(data, script, out);
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(span * k / kills);
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);

        const fs::path file = data / "prefs.db";
        const int acknowledged = lastAcknowledgedTap(out);
        {
            platform::PreferenceStore next(file);
            const std::string color = next.getString(save::kPlayerColor);
            if (acknowledged >= 0) {
                const bool kept =
                    color == swatchOfTap(acknowledged).name || color == swatchOfTap(acknowledged + 1).name;
                if (!kept) ++lost;
                EXPECT_TRUE(kept) << "kill " << k << ": tap " << acknowledged << " was acknowledged, the save has "
                                  << color;
            }
            for (int s = 0; s < kSwatchesUsed && !color.empty(); ++s) {
                const auto& swatch = swatchOfTap(s);
                if (color != swatch.name) continue;
                const bool whole = next.getInt(save::kRed, -1) == swatch.color.r &&
                                   next.getInt(save::kGreen, -1) == swatch.color.g &&
                                   next.getInt(save::kBlue, -1) == swatch.color.b;
                if (!whole) ++torn;
                EXPECT_TRUE(whole) << "kill " << k << ": " << color << " stored with a colour of another swatch";
            }
            next.setInt("afterKill", k);
            const bool saves = next.persistent() && next.save();
            if (!saves) ++unsaved;
            EXPECT_TRUE(saves) << "kill " << k << " at " << std::chrono::duration<double>(span * k / kills).count()
                               << " s: the next start runs without saving";
        }
        const std::string integrity = integrityOf(file);
        if (integrity != "ok") ++damaged;
        EXPECT_EQ(integrity, "ok") << "kill " << k;
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    std::cout << kills << " kills over " << std::chrono::duration<double>(span).count() << " s: " << torn << " torn, "
              << lost << " lost, " << unsaved << " unsaved, " << damaged << " damaged\n";
}

TEST(KillHarness, AKillOnceAWatchedVideoShowsRewardEarnedNeverLosesItsCar) {
    platform::log::setQuiet(true);
    testing_support::TempDir dir;
    const fs::path script = writeVideoScript(dir.path());

    // A run to the end, timing when "Reward earned" is first acknowledged.
    const fs::path fullRun = fs::path(dir.path()) / "full";
    const fs::path fullOut = fullRun.string() + ".out";
    const auto begun = Clock::now();
    const pid_t whole = startGame(fullRun, script, fullOut);
    ASSERT_GT(whole, 0);
    Clock::duration earned{};
    int status = 0;
    while (waitpid(whole, &status, WNOHANG) == 0) {
        if (earned == Clock::duration{} && dumpsBegun(fullOut) > 0) earned = Clock::now() - begun;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the video script fails on its own";
    const auto span = Clock::now() - begun;
    ASSERT_GT(earned, Clock::duration{});
    ASSERT_EQ(platform::PreferenceStore(fullRun / "prefs.db").getInt(save::kTurnOffVideoButtonMustank), 1);

    // Three kills in four fall after the reward was acknowledged, spread over the rest of the run
    // (the close, the half second after it); the others anywhere from the start.
    const auto rest = span - earned;
    const int kills = killCount();
    int lost = 0, afterReward = 0;
    for (int k = 0; k < kills; ++k) {
        const fs::path data = fs::path(dir.path()) / ("video" + std::to_string(k));
        const fs::path out = data.string() + ".out";
        const pid_t game = startGame(data, script, out);
        ASSERT_GT(game, 0);
        bool ended = false;  // reaped already: its pid is no longer ours to kill
        if (k % 4 == 0) {
            std::this_thread::sleep_for(span * k / kills);
        } else {
            while (!ended && dumpsBegun(out) == 0) {
                ended = waitpid(game, nullptr, WNOHANG) == game;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            std::this_thread::sleep_for(rest * k / kills);
        }
        if (!ended) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }

        const fs::path file = data / "prefs.db";
        {
            platform::PreferenceStore next(file);
            if (dumpsBegun(out) > 0) {
                ++afterReward;
                const bool kept = next.getInt(save::kTurnOffVideoButtonMustank) == 1;
                if (!kept) ++lost;
                EXPECT_TRUE(kept) << "kill " << k << ": killed after \"Reward earned\" showed, the car is locked";
            }
            next.setInt("afterKill", k);
            EXPECT_TRUE(next.persistent() && next.save()) << "kill " << k << ": the next start runs without saving";
        }
        EXPECT_EQ(integrityOf(file), "ok") << "kill " << k;
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    EXPECT_GT(afterReward, 0) << "no kill fell after the reward";
    std::cout << kills << " kills over " << std::chrono::duration<double>(span).count() << " s, " << afterReward
              << " after \"Reward earned\": " << lost << " lost the car\n";
}

}  // namespace
