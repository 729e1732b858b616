// Command-line parsing and the binary's exit codes for mistakes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/CommandLine.h"

using platform::parseCommandLine;

namespace {

// Checks the command-line parser in process, then runs the built binary to see which exit codes
// and output a user gets. parseCommandLine() hands back an error text beside the options, and an
// empty error means the options can be read. The later tests start KERBSIDE_BINARY through a
// shell, with runBinary() for exit codes and popen() for the printed version, so they need that
// program to be built.
TEST(CommandLine, ParsesEveryOption) {
    const auto p = parseCommandLine({"--headless", "--scene", "Garage", "--frames", "120", "--data-dir", "/tmp/x",
                                     "--size", "800x600", "--mute", "--screenshot", "a.png", "--script", "s.txt",
                                     "--jitter", "0.25", "--seed", "3"});
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.scene, "Garage");
    EXPECT_EQ(p.options.frames, 120);
    EXPECT_EQ(p.options.dataDir, "/tmp/x");
    EXPECT_EQ(p.options.width, 800);
    EXPECT_EQ(p.options.height, 600);
    EXPECT_TRUE(p.options.mute);
    EXPECT_EQ(p.options.screenshot, "a.png");
    EXPECT_EQ(p.options.script, "s.txt");
    EXPECT_EQ(p.options.jitter, 0.25);
    EXPECT_EQ(p.options.seed, 3u);
    // Parsed separately with a level, as --autopilot on its own is one of the mistakes listed
    // below.
    const auto a = parseCommandLine({"--autopilot", "--level", "5"});
    EXPECT_EQ(a.error, "");
    EXPECT_EQ(a.options.level, 5);
}

TEST(CommandLine, MistakesGiveAClearMessage) {
    // Each row holds the arguments and a piece of text the error must contain, so a row may give
    // just the start of a message. The 100000 letter option must come back cut to 60 characters,
    // two dashes and 58 letters, then dots.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "ten"}, "--frames needs"},
        {{"--level", "31"}, "--level needs a number from 1 to 30"},
        {{"--size", "big"}, "--size needs"},
        {{"--scene", "--headless"}, "--scene needs"},
        {{"--autopilot"}, "--autopilot needs"},
        {{"--all"}, "--all goes with --autopilot"},
        // An empty value would silently mean the default (the real save, the start-up scene).
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--data-dir", ""}, "--data-dir needs a directory"},
        {{"--script", ""}, "--script needs a file name"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--screenshot", "/nonexistent-dir/x.png"}, "--screenshot: the directory /nonexistent-dir does not exist"},
        {{"--script", "s.txt", "--jitter", "-1"}, "--jitter needs a number of seconds from 0 to 10"},
        {{"--script", "s.txt", "--jitter", "nan"}, "--jitter needs"},
        {{"--jitter", "0.25"}, "--jitter goes with --script"},
        {{"--script", "s.txt", "--seed", "2"}, "--seed goes with --jitter"},
        {{"--script", "s.txt", "--jitter", "1", "--seed", "-2"}, "--seed needs a whole number"},
        {{"--" + std::string(100000, 'x')}, "unknown option '--" + std::string(58, 'x') + "...'"},
        {{"--level=31"}, "--level needs a number from 1 to 30"},
        {{"--data-dir="}, "--data-dir needs a directory"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fullscreen", "--windowed"}, "--fullscreen and --windowed cannot be used together"},
    };
    for (const auto& [args, message] : cases) {
        const auto p = parseCommandLine(args);
        // The failure text uses args.front(), so every row needs at least one argument.
        EXPECT_NE(p.error.find(message), std::string::npos) << args.front() << " gave: " << p.error;
    }
}

// --option=VALUE reads as --option VALUE, whatever the value holds after its first '='.
TEST(CommandLine, AnOptionAndItsValueMayBeJoinedByAnEqualsSign) {
    const auto p = parseCommandLine({"--level=7", "--size=800x600", "--data-dir=/tmp/a=b", "--fullscreen"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.level, 7);
    EXPECT_EQ(p.options.width, 800);
    EXPECT_EQ(p.options.dataDir, "/tmp/a=b");
    // The option has three states: true, false and unset. Comparing with a value also fails when
    // it is unset, which a plain truth test could not tell from false.
    EXPECT_EQ(p.options.fullscreen, true);
    EXPECT_EQ(parseCommandLine({"--windowed"}).options.fullscreen, false);
    EXPECT_FALSE(parseCommandLine({}).options.fullscreen.has_value()) << "unset: as the player left it";
}

// The arguments reach the shell unquoted, so a path with spaces would be split. Output is thrown
// away. A crash comes back as -1 or as the shell's own code above 128, and neither matches the 0
// or 2 the tests expect.
int runBinary(const std::string& args) {
    const std::string cmd = std::string(KERBSIDE_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, BinaryExitCodes) {
    // Runs that load a scene get a data directory under the temp folder, which keeps them away
    // from a player's real save.
    const std::string dir = "--data-dir " + (std::filesystem::temp_directory_path() / "kerbside-cli-test").string();
    EXPECT_EQ(runBinary("--bogus"), 2);
    EXPECT_EQ(runBinary("--headless --scene NoSuchScene " + dir), 2);
    // The frame limit is what ends this run; exit code 0 means it got through all 120 and closed
    // normally.
    EXPECT_EQ(runBinary("--headless --scene Sandbox --frames 120 " + dir), 0);
    EXPECT_EQ(runBinary("--help"), 0);
    EXPECT_EQ(runBinary("--version"), 0);
    // A screenshot goes only where asked: no directory is made for it.
    const auto missing = std::filesystem::temp_directory_path() / "kerbside-cli-missing";
    // A folder left by an earlier run would make the check below fail for the wrong reason.
    std::filesystem::remove_all(missing);
    EXPECT_EQ(
        runBinary("--headless --scene Sandbox --frames 2 --screenshot " + (missing / "x.png").string() + " " + dir), 2);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(CommandLine, VersionPrintsTheGamesVersion) {
    FILE* out = popen((std::string(KERBSIDE_BINARY) + " --version").c_str(), "r");
    ASSERT_NE(out, nullptr);
    char line[128] = {};
    // The result is kept and asserted only after pclose(), because a failed ASSERT returns at once
    // and would leave the pipe open.
    const bool read = std::fgets(line, sizeof line, out) != nullptr;
    EXPECT_EQ(pclose(out), 0);
    ASSERT_TRUE(read);
    // fgets() keeps the newline, so versionText() has to match the printed line with its line
    // ending.
    EXPECT_EQ(std::string(line), platform::versionText());
    // rfind() from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(std::string(line).rfind("kerbside 1.", 0), 0u) << line;
}

}  // namespace
