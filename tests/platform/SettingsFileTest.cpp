// settings.json: defaults when absent, values kept across a reopen, a broken or foreign file
// reported and replaced by defaults, never fatal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/prefs/SettingsFile.h"
#include "support/TestSupport.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    // Quiet logging still reaches logs, which the broken-file test depends on.
    void SetUp() override { log::setQuiet(true); }
    testing_support::TempDir dir;
    fs::path file() const { return fs::path(dir.path()) / "settings.json"; }
    void writeRaw(const std::string& text) { std::ofstream(file()) << text; }
    log::Capture logs;
};

TEST_F(SettingsFileTest, ValuesSurviveAReopenAndAbsentOnesReadAsDefaults) {
    {
        // The inner scope destroys this object before the file is opened again, so the values read
        // below can only come from disk.
        SettingsFile settings(file());
        EXPECT_EQ(settings.getInt("windowWidth", 1280), 1280);
        settings.setInt("windowWidth", 1600);
        settings.setBool("fullscreen", true);
        settings.setString("graphics", "low");
        ASSERT_TRUE(settings.save());
    }
    SettingsFile reopened(file());
    EXPECT_EQ(reopened.getInt("windowWidth", 1280), 1600);
    EXPECT_TRUE(reopened.getBool("fullscreen", false));
    EXPECT_EQ(reopened.getString("graphics", "auto"), "low");
    // A successful save must leave no temporary file beside the settings.
    EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

TEST_F(SettingsFileTest, BrokenFilesAreReportedAndReplacedByDefaults) {
    // The first text is cut off in the middle of a number; the second is valid JSON but an array,
    // not an object.
    for (const char* text : {"{\"windowWidth\": 16", "[1, 2]", "\x01\x02 junk", ""}) {
        SCOPED_TRACE(text);
        writeRaw(text);
        // Otherwise the message from the previous round would satisfy the check below.
        logs.clear();
        SettingsFile settings(file());
        EXPECT_EQ(settings.getInt("windowWidth", 1280), 1280);
        EXPECT_TRUE(logs.contains("using the defaults"));
        ASSERT_TRUE(settings.save());
        // Asking with a different default, 7, shows that the 1280 returned earlier was not stored:
        // reading a default does not put it in the file.
        EXPECT_EQ(SettingsFile(file()).getInt("windowWidth", 7), 7);
        std::ifstream in(file());
        // An opening brace shows that save() replaced the broken content with an object.
        EXPECT_EQ(in.get(), '{');
    }
}

TEST_F(SettingsFileTest, AValueOfTheWrongKindReadsTheDefault) {
    writeRaw(R"({"windowWidth": "wide", "fullscreen": 1, "graphics": 3})");
    SettingsFile settings(file());
    EXPECT_EQ(settings.getInt("windowWidth", 1280), 1280);
    // A number is not converted: if 1 counted as true, this would not return the default.
    EXPECT_FALSE(settings.getBool("fullscreen", false));
    EXPECT_EQ(settings.getString("graphics", "auto"), "auto");
}

TEST_F(SettingsFileTest, AnUnwritableFileIsReportedAndNothingIsLost) {
    // The parent directory does not exist and save() does not create it, so writing fails while
    // the value set stays readable in memory.
    SettingsFile settings(fs::path(dir.path()) / "missing-dir" / "settings.json");
    settings.setInt("windowWidth", 1600);
    EXPECT_FALSE(settings.save());
    EXPECT_EQ(settings.getInt("windowWidth", 1280), 1600);
}

}  // namespace
