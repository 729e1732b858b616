// The graphics button of the main menu's settings page, pressed by the automation runner as a
// finger would: the choice it cycles to is kept in settings.json, applied at once, and read back
// by the next run.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game off-screen (so it renders and has a quality to change) on a script; the output.
std::string runDrawing(const testing_support::TempDir& dir, const std::filesystem::path& script) {
    const std::string out = dir.path() + "/out.txt";
    const std::string command = std::string(KERBSIDE_BINARY) + " --headless --mute --data-dir " + dir.path() +
                                "/data --scene SplashScene" + " --script " + script.string() + " --screenshot " +
                                dir.path() + "/last.png > " + out + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << readFile(out);
    return readFile(out);
}

}  // namespace

TEST(GraphicsChoice, TheButtonCyclesTheChoiceAndTheNextRunKeepsIt) {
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
