// settings.json: defaults when absent, values kept across a reopen, only the declared keys read
// and written, a broken, oversized or nested file reported and replaced by defaults, and links
// placed beside it never followed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/prefs/SettingsFile.h"
#include "support/TestSupport.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The tests run a SettingsFile against a real file in a temporary directory and judge it by what
// its getters return, by what the disk holds after save() and by the captured log lines. The usual
// path is to write raw text or place a link, construct the object, which reads the file, then set,
// save and read back through a second object. A getter's second argument is the default it falls
// back on, so the value passed there tells a stored value from a missing one. The keys below give
// one setting of each kind; windowHeight is not among them, and one test relies on that.
const SettingKeys kKeys = {
    {"windowWidth", SettingKind::Integer}, {"fullscreen", SettingKind::Flag}, {"graphics", SettingKind::Text}};

// A file that cannot be opened gives an empty string, since the iterator is then at its end from
// the start.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { log::setQuiet(true); }
    // gtest builds a new fixture for each test, so no file carries over from one to the next.
    testing_support::TempDir dir;
    fs::path file() const { return fs::path(dir.path()) / "settings.json"; }
    // The stream is a temporary, closed at the end of the statement, so the text is on the disk
    // before a SettingsFile opens it. The old content is cut first, so the empty case really
    // leaves zero bytes where the case before it had saved a file.
    void writeRaw(const std::string& text) { std::ofstream(file(), std::ios::binary | std::ios::trunc) << text; }
    // What the file holds now, as JSON (discarded when it is not JSON).
    nlohmann::json stored() const { return nlohmann::json::parse(contentsOf(file()), nullptr, false); }
    // Counts a link as an entry of its own, whatever it points at, and does not look into
    // subdirectories.
    std::size_t entriesInDirectory() const {
        return std::size_t(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
    }
    log::Capture logs;
};

TEST_F(SettingsFileTest, ValuesSurviveAReopenAndAbsentOnesReadAsDefaults) {
    {
        // Gone at the end of the block, so the second object can have these values only from the
        // file.
        SettingsFile settings(file(), kKeys);
        EXPECT_EQ(settings.getInt("windowWidth", 1280), 1280);
        settings.setInt("windowWidth", 1600);
        settings.setBool("fullscreen", true);
        settings.setString("graphics", "low");
        ASSERT_TRUE(settings.save());
    }
    SettingsFile reopened(file(), kKeys);
    EXPECT_EQ(reopened.getInt("windowWidth", 1280), 1600);
    EXPECT_TRUE(reopened.getBool("fullscreen", false));
    EXPECT_EQ(reopened.getString("graphics", "auto"), "low");
    EXPECT_EQ(entriesInDirectory(), 1u) << "no temporary file left beside it";
}

TEST_F(SettingsFileTest, BrokenFilesAreReportedAndReplacedByDefaults) {
    // 40,000 brackets stay under the bound of 65,536 bytes, so this text is refused for its depth.
    // The variant with 50,000 of each comes to 100,000 bytes and is refused for its size instead.
    const std::string deep = std::string(20'000, '[') + std::string(20'000, ']');
    const struct {
        const char* name;
        std::string text;
        const char* report;
    } cases[] = {
        {"cut short", "{\"windowWidth\": 16", "is not a JSON object"},
        {"an array", "[1, 2]", "is not a JSON object"},
        {"junk", "\x01\x02 junk", "is not a JSON object"},
        {"empty", "", "is not a JSON object"},
        // Kept, a nested value would be rewritten indented at every exit: gigabytes, or a stack
        // overflow, from a few kilobytes.
        {"nested 20,000 deep", "{\"windowWidth\": 1600, \"x\": " + deep + "}", "is nested deeper than settings are"},
        {"nested just too deep", R"({"windowWidth": 1600, "x": [[[[1]]]]})", "is nested deeper than settings are"},
        {"nested 50,000 deep, over the size bound",
         "{\"windowWidth\": 1600, \"x\": " + std::string(50'000, '[') + std::string(50'000, ']') + "}",
         "is larger than 64 KB"},
        {"a flat object over the size bound",
         "{\"windowWidth\": 1600, \"graphics\": \"" + std::string(70'000, 'a') + "\"}", "is larger than 64 KB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(c.text);
        // Several cases expect the same report, so a line left from the case before would pass for
        // this one's.
        logs.clear();
        SettingsFile settings(file(), kKeys);
        EXPECT_EQ(settings.getInt("windowWidth", 1280), 1280);
        EXPECT_TRUE(logs.contains(std::string(c.report) + "; using the defaults"));
        ASSERT_TRUE(settings.save());
        // Another default than above: had save() written out the 1280 that getInt handed back,
        // this would read 1280 and not 7.
        EXPECT_EQ(SettingsFile(file(), kKeys).getInt("windowWidth", 7), 7);
        EXPECT_TRUE(stored().is_object()) << "replaced by a whole, flat file";
        EXPECT_LT(fs::file_size(file()), 64u);
    }
}

TEST_F(SettingsFileTest, AFileThatNeverEndsIsReadOnlyUpToTheBound) {
    // A device has no length to check beforehand, so only a limit on the bytes actually read can
    // end this.
    fs::create_symlink("/dev/zero", file());
    SettingsFile settings(file(), kKeys);
    EXPECT_TRUE(logs.contains("is larger than 64 KB; using the defaults"));
    settings.setInt("windowWidth", 900);
    ASSERT_TRUE(settings.save());
    // symlink_status looks at the entry itself; plain status would follow a link and describe its
    // target.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file()))) << "the link was replaced, not written through";
    EXPECT_EQ(SettingsFile(file(), kKeys).getInt("windowWidth", 0), 900);
}

TEST_F(SettingsFileTest, OnlyDeclaredKeysAreReadAndWritten) {
    // The undeclared values are nested two levels inside the object, which is accepted; the four
    // levels of [[[[1]]]] in the test of broken files are not.
    writeRaw(R"({"windowWidth": 1600, "stray": {"a": [1, 2]}, "graphics": "low", "windowHeight": 900,
                "fullscreen": true, "x": [[1]]})");
    SettingsFile settings(file(), kKeys);
    EXPECT_EQ(settings.getInt("windowWidth", 0), 1600);
    EXPECT_EQ(settings.getInt("windowHeight", -1), -1) << "not declared, so not read";
    settings.setInt("windowHeight", 700);
    EXPECT_TRUE(logs.contains("\"windowHeight\" is not a declared setting"));
    settings.setString("fullscreen", "yes");  // declared, but a flag
    settings.setString("graphics", "high");
    ASSERT_TRUE(settings.save());
    // Compares whole objects, so a stray key left in the file fails as surely as a wrong value.
    // The order of the keys does not matter.
    EXPECT_EQ(stored(), nlohmann::json::parse(R"({"windowWidth": 1600, "graphics": "high", "fullscreen": true})"));
}

TEST_F(SettingsFileTest, AValueOfTheWrongKindReadsTheDefault) {
    // Each key is declared and present but holds another kind: text for the integer, a number for
    // the flag, a number for the text. The 1 must not pass for true.
    writeRaw(R"({"windowWidth": "wide", "fullscreen": 1, "graphics": 3})");
    SettingsFile settings(file(), kKeys);
    EXPECT_EQ(settings.getInt("windowWidth", 1280), 1280);
    EXPECT_FALSE(settings.getBool("fullscreen", false));
    EXPECT_EQ(settings.getString("graphics", "auto"), "auto");
    // An int ends at 2,147,483,647. Cut to 32 bits, 3,000,000,000 would come out as
    // -1,294,967,296, so the range has to be checked before narrowing.
    writeRaw(R"({"windowWidth": 3000000000, "fullscreen": 1.5})");
    EXPECT_EQ(SettingsFile(file(), kKeys).getInt("windowWidth", 1280), 1280) << "too big for an int";
}

TEST_F(SettingsFileTest, AnUnwritableFileIsReportedAndNothingIsLost) {
    // The parent directory does not exist and save() does not make it, so the write fails. The
    // value read afterwards can come only from memory.
    SettingsFile settings(fs::path(dir.path()) / "missing-dir" / "settings.json", kKeys);
    settings.setInt("windowWidth", 1600);
    EXPECT_FALSE(settings.save());
    EXPECT_EQ(settings.getInt("windowWidth", 1280), 1600);
}

// Links placed where the file or an old fixed temporary name would be are replaced or left
// alone, never written through: what they point at stays as it was.
TEST_F(SettingsFileTest, LinksBesideTheFileAreNeverFollowed) {
    testing_support::TempDir elsewhere;
    const fs::path victim = fs::path(elsewhere.path()) / "victim.txt";
    const fs::path victim2 = fs::path(elsewhere.path()) / "victim2.txt";
    std::ofstream(victim) << "keep me";
    // Valid settings with another width, so a save that went through the link would change this
    // text.
    std::ofstream(victim2) << R"({"windowWidth": 999})";
    fs::create_symlink(victim, file().string() + ".tmp");
    fs::create_symlink(victim2, file());
    {
        SettingsFile settings(file(), kKeys);
        settings.setInt("windowWidth", 1600);
        ASSERT_TRUE(settings.save());
    }
    EXPECT_EQ(contentsOf(victim), "keep me");
    EXPECT_EQ(contentsOf(victim2), R"({"windowWidth": 999})");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
    EXPECT_EQ(SettingsFile(file(), kKeys).getInt("windowWidth", 0), 1600);
    EXPECT_EQ(entriesInDirectory(), 2u) << "the file and the old link; no temporary left";
}

}  // namespace
