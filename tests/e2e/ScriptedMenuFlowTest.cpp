// The same first run driven by the game's own automation runner (--script), as a player's taps
// reach the game through the input system: the script's expectations decide the exit code.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

TEST(ScriptedMenuFlow, FirstRunScriptPasses) {
    testing_support::TempDir dir;
    const std::filesystem::path script =
        std::filesystem::path(__FILE__).parent_path() / "scripts" / "first_run_menus.txt";
    const std::string command = std::string(KERBSIDE_BINARY) + " --headless --data-dir " + dir.path() +
                                "/data --script " + script.string() + " > " + dir.path() + "/out.txt 2>&1";
    const int status = std::system(command.c_str());
    if (status != 0) {
        std::system(("tail -n 20 " + dir.path() + "/out.txt").c_str());
    }
    EXPECT_EQ(status, 0);
}

}  // namespace
