// The system opener gets the address as one untouched argument, and only https addresses.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/system/ConfigFile.h"
#include "platform/system/OpenUrl.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A stand-in opener: each run leaves a file "run.<pid>" holding how many arguments it got and
// the first one, put in place whole once written.
std::string makeRecordingOpener(const testing_support::TempDir& dir) {
    const std::string script = dir.path() + "/opener.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" << dir.path() << "/tmp.$$\"\n"
                          << "mv \"" << dir.path() << "/tmp.$$\" \"" << dir.path() << "/run.$$\"\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

std::vector<std::string> finishedRuns(const std::string& dir) {
    std::vector<std::string> runs;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().rfind("run.", 0) != 0) continue;
        std::ifstream in(e.path());
        std::stringstream s;
        s << in.rdbuf();
        runs.push_back(s.str());
    }
    return runs;
}

// The opener runs on its own: waits (for at most 2 s) until one of its runs has finished.
std::vector<std::string> waitForARun(const std::string& dir) {
    for (int i = 0; i < 200 && finishedRuns(dir).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return finishedRuns(dir);
}

TEST(OpenUrl, PassesTheAddressAsOneArgumentWithoutAShell) {
    testing_support::TempDir dir;
    const std::string opener = makeRecordingOpener(dir);
    const std::string url = "https://example.com/app?id=1;touch${IFS}" + dir.path() + "/pwned&x=$(id)'\"`id`";
    ASSERT_TRUE(platform::openUrl(url, opener));
    EXPECT_EQ(waitForARun(dir.path()), std::vector<std::string>{"1\n" + url + "\n"});
    EXPECT_FALSE(fs::exists(dir.path() + "/pwned"));
}

// Every refusal is said so in the log, and the opener's only run is the good address asked for
// after them: the launcher reports each start, so none of the refused ones started.
TEST(OpenUrl, RefusesAnythingButPlainHttpsAndStartsNothing) {
    testing_support::TempDir dir;
    const std::string opener = makeRecordingOpener(dir);
    platform::log::Capture logs;
    platform::log::setQuiet(true);
    const char* const refused[] = {"",
                                   "http://example.com",
                                   "file:///etc/passwd",
                                   "https://",
                                   "--help",
                                   "https://example.com/a b",
                                   "https://example.com/\n--x",
                                   " https://example.com",
                                   "HTTPS://example.com"};
    for (const char* url : refused) {
        EXPECT_FALSE(platform::isOpenableUrl(url)) << url;
        EXPECT_FALSE(platform::openUrl(url, opener)) << url;
    }
    EXPECT_EQ(logs.count("refused to open a web address that is not plain https") +
                  logs.count("no web address configured; nothing opened"),
              std::size(refused));
    EXPECT_EQ(logs.count("opened "), 0u);
    const std::string good = "https://example.com/after";
    ASSERT_TRUE(platform::openUrl(good, opener));
    EXPECT_EQ(logs.lines().back(), "opened " + good);
    EXPECT_EQ(waitForARun(dir.path()), std::vector<std::string>{"1\n" + good + "\n"});
}

TEST(OpenUrl, MissingOpenerIsAFailureNotACrash) {
    // The address itself is acceptable, so false must come from the failed launch being reported
    // back to the caller.
    EXPECT_FALSE(platform::openUrl("https://example.com", "/nonexistent/opener-kerbside"));
}

TEST(ConfigFile, ReadsStringsAndTreatsEverythingElseAsUnset) {
    testing_support::TempDir dir;
    const std::string good = dir.path() + "/good.json";
    std::ofstream(good) << R"({"storeUrl": "https://example.com/kerbside", "count": 3})";
    const std::string broken = dir.path() + "/broken.json";
    std::ofstream(broken) << "{ not json";
    platform::log::Capture logs;
    platform::log::setQuiet(true);
    EXPECT_EQ(platform::readConfigString(good, "storeUrl"), "https://example.com/kerbside");
    // The value 3 is a number and is not turned into "3".
    EXPECT_EQ(platform::readConfigString(good, "count"), "");
    EXPECT_EQ(platform::readConfigString(good, "absent"), "");
    EXPECT_EQ(platform::readConfigString(dir.path() + "/missing.json", "storeUrl"), "");
    EXPECT_EQ(platform::readConfigString(broken, "storeUrl"), "");
    // A broken file gives the same empty result as an absent key, so the log line naming the file
    // is what tells them apart.
    EXPECT_TRUE(logs.contains("broken.json"));
}

}  // namespace
