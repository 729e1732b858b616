// The system opener gets the address as one untouched argument, and only https addresses.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/system/ConfigFile.h"
#include "platform/system/OpenUrl.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A stand-in opener that records how many arguments it got and the first one.
std::string makeRecordingOpener(const testing_support::TempDir& dir) {
    // The script writes the argument count and the first argument to args.tmp and then renames it
    // to args. A reader that waits for args therefore never sees a half-written file.
    const std::string script = dir.path() + "/opener.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" << dir.path() << "/args.tmp\"\n"
                          << "mv \"" << dir.path() << "/args.tmp\" \"" << dir.path() << "/args\"\n";
    // The opener is started as a program, so the script needs its execute permission.
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

// The opener runs as a separate process, so this polls up to 200 times at 10 ms, about two
// seconds. If the file never appears the result is an empty string, which fails the caller's
// comparison.
std::string waitForFile(const std::string& path) {
    for (int i = 0; i < 200 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(OpenUrl, PassesTheAddressAsOneArgumentWithoutAShell) {
    testing_support::TempDir dir;
    const std::string opener = makeRecordingOpener(dir);
    // The address is full of characters a shell acts on: a semicolon, ${IFS}, $( ), backticks and
    // both quotes. Any expansion would alter the recorded argument or create the file pwned.
    const std::string url = "https://example.com/app?id=1;touch${IFS}" + dir.path() + "/pwned&x=$(id)'\"`id`";
    ASSERT_TRUE(platform::openUrl(url, opener));
    EXPECT_EQ(waitForFile(dir.path() + "/args"), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir.path() + "/pwned"));
}

TEST(OpenUrl, RefusesAnythingButPlainHttpsAndStartsNothing) {
    testing_support::TempDir dir;
    const std::string opener = makeRecordingOpener(dir);
    for (const char* url :
         {"", "http://example.com", "file:///etc/passwd", "https://", "--help", "https://example.com/a b",
          "https://example.com/\n--x", " https://example.com", "HTTPS://example.com"}) {
        EXPECT_FALSE(platform::isOpenableUrl(url)) << url;
        EXPECT_FALSE(platform::openUrl(url, opener)) << url;
    }
    // A wrongly started opener would write its file a little later, so the check waits before it
    // trusts the file's absence.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir.path() + "/args"));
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
