// Whole runs driven by the game's own automation runner (--script) from an empty data directory,
// as a player's taps and keys reach the game through the input system: the script's
// expectations decide the exit code. The menus of a first run, by taps and by keys, and levels
// driven by keys only.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

class ScriptFile : public ::testing::TestWithParam<const char*> {};

TEST_P(ScriptFile, RunsToItsEndWithEveryExpectationMet) {
    testing_support::TempDir dir;
    const std::filesystem::path script =
        std::filesystem::path(__FILE__).parent_path() / "scripts" / (std::string(GetParam()) + ".txt");
    const std::string command = std::string(KERBSIDE_BINARY) + " --headless --data-dir " + dir.path() +
                                "/data --script " + script.string() + " > " + dir.path() + "/out.txt 2>&1";
    const int status = std::system(command.c_str());
    if (status != 0) {
        if (std::system(("grep -v '^info' " + dir.path() + "/out.txt | tail -n 20").c_str()) != 0)
            ADD_FAILURE() << "cannot show the script's output";
    }
    EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptFile,
                         ::testing::Values("first_run_menus", "menus_by_keys", "through_the_last_pad_by_keys",
                                           "level01_tutorial_by_keys"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
