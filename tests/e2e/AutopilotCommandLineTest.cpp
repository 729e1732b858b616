// The autopilot from the command line, as CI and players run it: one line per level in the
// documented form, and the exit code that says whether every level was passed.
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

struct Finished {
    std::string out;
    int code = -1;
};

Finished kerbside(const std::string& args) {
    Finished r;
    const std::string command = std::string(KERBSIDE_BINARY) + " " + args + " 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), int(buf.size()), p)) r.out += buf.data();
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(AutopilotCommandLine, PlaysOneLevelAndPrintsItsResult) {
    testing_support::TempDir dir;
    const Finished r = kerbside("--headless --autopilot --level 6 --data-dir " + dir.path());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(std::regex_match(r.out, std::regex("level 06: passed, [123] stars?, [0-9]+ s left\n"))) << r.out;
}

TEST(AutopilotCommandLine, NeedsALevelOrAll) {
    const Finished r = kerbside("--headless --autopilot");
    EXPECT_EQ(r.code, 2);
}

TEST(AutopilotCommandLine, LevelStartsTheGameInThatLevel) {
    testing_support::TempDir dir;
    EXPECT_EQ(kerbside("--headless --level 27 --frames 30 --data-dir " + dir.path()).code, 0);
}

}  // namespace
