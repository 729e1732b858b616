// Finding the game's data: KERBSIDE_DATA first, then the installed layout beside the binary, then
// the build tree's; a miss names every place it looked.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system/GameDataDir.h"
#include "support/TestSupport.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct Case {
    const char* name;
    const char* override;      // relative to the fixture; "" unset
    const char* executableIn;  // relative to the fixture
    const char* expected;      // relative to the fixture; "" not found
    const char* errorMentions;
};

class GameDataDirTest : public ::testing::TestWithParam<Case> {};

// prefix/games + prefix/share/games/kerbside is an install; build/share/games/kerbside a build tree, whose
// tests/ folder finds it one level up; lonely/ has nothing near it.
TEST_P(GameDataDirTest, FindsTheRightFolderOrSaysWhereItLooked) {
    const Case& c = GetParam();
    testing_support::TempDir dir;
    const fs::path root = dir.path();
    for (const char* d : {"prefix/games", "prefix/share/games/kerbside", "build/share/games/kerbside", "build/tests",
                          "mine", "lonely/games", "old/bin", "old/share/kerbside"})
        fs::create_directories(root / d);
    const std::string override = *c.override ? (root / c.override).string() : "";
    const GameDataLookup found = findGameDataDir(override, root / c.executableIn);
    if (*c.expected) {
        EXPECT_EQ(found.dir, (root / c.expected).lexically_normal());
        EXPECT_EQ(found.error, "");
    } else {
        EXPECT_TRUE(found.dir.empty()) << found.dir;
        EXPECT_NE(found.error.find(c.errorMentions), std::string::npos) << found.error;
        EXPECT_NE(found.error.find("KERBSIDE_DATA"), std::string::npos) << found.error;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, GameDataDirTest,
                         ::testing::Values(Case{"installed", "", "prefix/games", "prefix/share/games/kerbside", ""},
                                           Case{"buildTree", "", "build", "build/share/games/kerbside", ""},
                                           Case{"buildTreeTests", "", "build/tests", "build/share/games/kerbside", ""},
                                           Case{"overrideWins", "mine", "prefix/games", "mine", ""},
                                           // Levels beside the player's saves (share/kerbside) are not the game's.
                                           Case{"notBesideTheSaves", "", "old/bin", "", "old/share/games/kerbside"},
                                           // A wrong override is an error, not a quiet fall back to another copy.
                                           Case{"overrideMissing", "nowhere", "prefix/games", "", "nowhere"},
                                           Case{"nothingNear", "", "lonely/games", "", "lonely/share/games/kerbside"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
