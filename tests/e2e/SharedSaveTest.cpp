// Several games on one save at once, as real processes: each books its level's stars into the
// totals on disk, so the sums hold what every game earned, however the games interleave.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/prefs/PreferenceStore.h"
#include "save/PrefKeys.h"
#include "support/TestSupport.h"

namespace {

struct SharedSaveCase {
    const char* name;
    // The levels in one case must differ: the expected sum adds a level's best once per entry, so
    // a repeat would count it twice.
    std::vector<int> levels;  // one game each, all started together
};

class SharedSave : public ::testing::TestWithParam<SharedSaveCase> {};

TEST_P(SharedSave, TheTotalsHoldTheStarsOfEveryGame) {
    // How the processes interleave varies from run to run, so each case is repeated, every time on
    // a fresh directory.
    constexpr int kTrials = 3;
    for (int trial = 0; trial < kTrials; ++trial) {
        testing_support::TempDir dir;
        std::vector<FILE*> games;
        for (int level : GetParam().levels) {
            const std::string command = std::string(KERBSIDE_BINARY) + " --headless --autopilot --level " +
                                        std::to_string(level) + " --data-dir " + dir.path() + " 2>/dev/null";
            // popen returns without waiting for the game, so this loop starts them all before any
            // output is read.
            games.push_back(popen(command.c_str(), "r"));
            ASSERT_TRUE(games.back());
        }
        std::string out;
        for (FILE* game : games) {
            std::array<char, 256> line{};
            while (fgets(line.data(), int(line.size()), game)) out += line.data();
            // pclose waits for the game to exit, so no game still runs when the store is opened
            // below.
            const int status = pclose(game);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
        }

        platform::PreferenceStore save(std::filesystem::path(dir.path()) / "prefs.db");
        int sum = 0;
        for (int level : GetParam().levels) {
            const int best = save.getInt(save::bestStarsKey(level));
            EXPECT_GE(best, 1) << "level " << level << " trial " << trial;
            // Level 5 with 2 stars gives "level 05: passed, 2 star"; stopping before the plural
            // lets one text match any count.
            const std::string line = "level " + std::string(level < 10 ? "0" : "") + std::to_string(level) +
                                     ": passed, " + std::to_string(best) + " star";
            EXPECT_NE(out.find(line), std::string::npos) << out;
            sum += best;
        }
        // If levels 5 and 8 earn 3 and 2 stars, both totals must be 5; an overwritten booking
        // would leave 3 or 2.
        EXPECT_EQ(save.getInt(save::kScoreBasic), sum) << "trial " << trial << "\n" << out;
        EXPECT_EQ(save.getInt(save::kMainScore), sum) << "trial " << trial;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, SharedSave,
                         ::testing::Values(SharedSaveCase{"TwoGames", {5, 8}},
                                           SharedSaveCase{"FourGames", {2, 5, 8, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
