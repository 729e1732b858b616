// The autopilot from the command line, as CI and players run it: one line per level in the
// documented form, and the exit code that says whether every level was passed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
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

// Stopped by a signal mid-campaign, the run says so for the level it was in rather than calling
// it failed, and does not claim a pass.
TEST(AutopilotCommandLine, ARunStoppedBySigtermSaysStopped) {
    testing_support::TempDir dir;
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl(KERBSIDE_BINARY, KERBSIDE_BINARY, "--headless", "--autopilot", "--all", "--data-dir", dir.path().c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    std::string printed;
    std::array<char, 256> buf{};
    if (fgets(buf.data(), int(buf.size()), in)) printed += buf.data();  // the first level's line
    kill(child, SIGTERM);
    while (fgets(buf.data(), int(buf.size()), in)) printed += buf.data();
    fclose(in);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself:\n" << printed;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(std::regex_match(printed, std::regex("level 01: passed, [123] stars?, [0-9]+ s left\n"
                                                     "level 02: stopped\n")))
        << printed;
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
