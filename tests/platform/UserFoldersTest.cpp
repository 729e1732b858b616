// Where the player's files go: the four XDG folders, each with its fallback under $HOME,
// relative values ignored, --data-dir for everything, nowhere at all without a home; and the
// settings of an older version moved from the data folder once.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/system/UserFolders.h"
#include "support/TestSupport.h"

namespace {

using platform::UserFolders;
namespace fs = std::filesystem;

// A name missing from env is an unset variable, while one mapped to "" is set but empty. The tests
// need both kinds. The four folders are the expected results, and an empty one means that nothing
// may be kept there.
struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    const char* dataDir;  // --data-dir
    const char *data, *config, *cache, *state;
    const char* problemMentions;  // "" no problem
};

class UserFoldersTest : public ::testing::TestWithParam<Case> {};

TEST_P(UserFoldersTest, FollowsTheXdgRules) {
    const Case& c = GetParam();
    // Takes the place of the process environment, so the result does not depend on the machine
    // running the test. Null means unset, as with getenv. The returned text belongs to the case's
    // map, which outlives the call.
    const UserFolders f = platform::findUserFolders(c.dataDir, [&c](const char* name) -> const char* {
        const auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(f.data, fs::path(c.data));
    EXPECT_EQ(f.config, fs::path(c.config));
    EXPECT_EQ(f.cache, fs::path(c.cache));
    EXPECT_EQ(f.state, fs::path(c.state));
    // A problem is matched by a part of its text, so the wording around it may change. Where none
    // is expected the message must be completely empty.
    if (*c.problemMentions)
        EXPECT_NE(f.problem.find(c.problemMentions), std::string::npos) << f.problem;
    else
        EXPECT_EQ(f.problem, "");
}

// Every XDG value is absolute, so each should win over HOME. The --data-dir case uses the same set
// to show that the option beats even these.
const std::map<std::string, std::string> kAllSet = {{"HOME", "/home/p"},
                                                    {"XDG_DATA_HOME", "/x/data"},
                                                    {"XDG_CONFIG_HOME", "/x/config"},
                                                    {"XDG_CACHE_HOME", "/x/cache"},
                                                    {"XDG_STATE_HOME", "/x/state"}};

// A folder from the environment gets the program's name appended, but --data-dir is used as given,
// with only the cache in a subfolder of its own. An empty XDG value counts as unset, like a
// relative one. The case names become test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Environments, UserFoldersTest,
    ::testing::Values(
        Case{"homeOnly",
             {{"HOME", "/home/p"}},
             "",
             "/home/p/.local/share/kerbside",
             "/home/p/.config/kerbside",
             "/home/p/.cache/kerbside",
             "/home/p/.local/state/kerbside",
             ""},
        Case{"xdgWins", kAllSet, "", "/x/data/kerbside", "/x/config/kerbside", "/x/cache/kerbside", "/x/state/kerbside",
             ""},
        // Relative values are to be ignored: they would move with the working directory.
        Case{"relativeIgnored",
             {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "rel/data"}, {"XDG_CONFIG_HOME", "./c"}, {"XDG_CACHE_HOME", ""}},
             "",
             "/home/p/.local/share/kerbside",
             "/home/p/.config/kerbside",
             "/home/p/.cache/kerbside",
             "/home/p/.local/state/kerbside",
             ""},
        Case{"noHome", {}, "", "", "", "", "", "HOME is unset"},
        Case{"relativeHome", {{"HOME", "home/p"}, {"XDG_DATA_HOME", "d"}}, "", "", "", "", "", "progress"},
        // Without a home an absolute XDG value still serves; the rest are not kept.
        Case{"noHomeButData",
             {{"XDG_DATA_HOME", "/x/data"}},
             "",
             "/x/data/kerbside",
             "",
             "",
             "",
             "XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_STATE_HOME"},
        Case{"dataDirKeepsEverything", kAllSet, "/tmp/d", "/tmp/d", "/tmp/d", "/tmp/d/cache", "/tmp/d", ""},
        Case{"dataDirWithoutHome", {}, "/tmp/d", "/tmp/d", "/tmp/d", "/tmp/d/cache", "/tmp/d", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An output stream does not create folders, so the parents are made first. The unnamed stream
// closes at the end of its statement, and the text is on disk when the function returns.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}
// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(UserFolders, AnOlderVersionsSettingsMoveOverOnce) {
    testing_support::TempDir dir;
    const fs::path root = dir.path();
    // Only HOME is set, and it points into the temporary folder, so all four folders land there
    // and the real home is not touched. The string is static because the returned pointer must
    // stay valid after the lambda ends.
    UserFolders f = platform::findUserFolders("", [&root](const char* name) -> const char* {
        static std::string home;
        home = root.string();
        return std::string(name) == "HOME" ? home.c_str() : nullptr;
    });
    write(f.data / "settings.json", R"({"windowWidth":800})");
    platform::prepareUserFolders(f);
    for (const fs::path& d : {f.data, f.config, f.cache, f.state}) EXPECT_TRUE(fs::is_directory(d)) << d;
    EXPECT_EQ(read(f.settingsFile()), R"({"windowWidth":800})");
    EXPECT_FALSE(fs::exists(f.data / "settings.json"));

    // Once: a settings.json that turns up in the data folder later is not the player's now.
    write(f.data / "settings.json", R"({"windowWidth":640})");
    // Now the config folder already has its settings file. The 800 there must survive, and the 640
    // in the data folder must be neither moved nor deleted.
    platform::prepareUserFolders(f);
    EXPECT_EQ(read(f.settingsFile()), R"({"windowWidth":800})");
    EXPECT_EQ(read(f.data / "settings.json"), R"({"windowWidth":640})");
}

TEST(UserFolders, AFolderThatCannotBeMadeIsNotUsed) {
    testing_support::TempDir dir;
    write(fs::path(dir.path()) / "blocked", "a file where the folder should be");
    UserFolders f;
    f.data = fs::path(dir.path()) / "data";
    // The path leads through a regular file, so no folder can be created there, whatever the
    // permissions of the user running the test.
    f.state = fs::path(dir.path()) / "blocked" / "kerbside";
    platform::prepareUserFolders(f);
    EXPECT_TRUE(fs::is_directory(f.data));
    // The path itself is cleared, and the log file's path becomes empty with it. The data folder
    // is still made, so one failure does not stop the others.
    EXPECT_TRUE(f.state.empty());
    EXPECT_TRUE(f.logFile().empty());
    EXPECT_NE(f.problem.find("the log file not kept"), std::string::npos) << f.problem;
}

}  // namespace
