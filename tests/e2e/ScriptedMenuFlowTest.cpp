// The same first run driven by the game's own automation runner (--script), as a player's taps
// reach the game through the input system: the script's expectations decide the exit code.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game off-screen (so it renders and has a quality to change) on a script; the output.
std::string runDrawing(const testing_support::TempDir& dir, const std::filesystem::path& script) {
    const std::string out = dir.path() + "/out.txt";
    const std::string command = std::string(KERBSIDE_BINARY) + " --headless --mute --data-dir " + dir.path() + "/data --scene SplashScene" +
                                " --script " + script.string() + " --screenshot " + dir.path() + "/last.png > " + out + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << readFile(out);
    return readFile(out);
}

}  // namespace

// The graphics button cycles the choice, keeps it in settings.json and applies it at once; the
// next run starts with the kept choice.
TEST(ScriptedMenuFlow, GraphicsButtonCyclesTheChoiceAndTheNextRunKeepsIt) {
    testing_support::TempDir dir;
    const std::filesystem::path scripts = std::filesystem::path(__FILE__).parent_path() / "scripts";
    std::string out = runDrawing(dir, scripts / "graphics_choice.txt");
    EXPECT_NE(out.find("graphics: auto"), std::string::npos) << "a fresh data directory starts on auto";
    EXPECT_NE(out.find("graphics: high"), std::string::npos) << "the press applied the next choice";
    EXPECT_NE(readFile(dir.path() + "/data/settings.json").find("\"graphics\": \"high\""), std::string::npos);

    const std::filesystem::path again = dir.path() + "/again.txt";
    std::ofstream(again) << "click clickOnSettings\nwait frames 1\nclick clickGraphics\nwait frames 1\n";
    out = runDrawing(dir, again);
    const auto kept = out.find("graphics: high"), next = out.find("graphics: medium");
    EXPECT_NE(kept, std::string::npos) << "the kept choice applies from the start";
    EXPECT_NE(next, std::string::npos);
    EXPECT_LT(kept, next);
    EXPECT_EQ(out.find("graphics: auto"), std::string::npos);
    EXPECT_NE(readFile(dir.path() + "/data/settings.json").find("\"graphics\": \"medium\""), std::string::npos);
}
