// The log's sinks: a line that echoes junk input is clipped to about a screen in the file and
// the captures alike, saying how long it was.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "support/TestSupport.h"

namespace {

using namespace platform;

TEST(Log, ALineLongerThanAScreenIsClippedInEverySink) {
    testing_support::TempDir dir;
    const std::string file = dir.path() + "/kerbside.log";
    log::setQuiet(true);
    log::setFile(file);
    log::Capture capture;
    log::error("unknown command \"" + std::string(10'000'000, 'x') + "\"");
    log::info("short");
    log::setFile({});

    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_LE(capture.lines()[0].size(), 2100u);
    EXPECT_NE(capture.lines()[0].find("(10000018 characters)"), std::string::npos);
    EXPECT_EQ(capture.lines()[1], "short");
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_LE(first.size(), 2100u);
}

// Run after run the log keeps only the latest megabyte or so, from a line's start, whether it
// grew past that in earlier runs or in this one.
TEST(Log, TheFileNeverGrowsPastAboutAMegabyte) {
    testing_support::TempDir dir;
    const std::filesystem::path file = dir.path() + "/kerbside.log";
    {
        std::ofstream old(file);
        for (int i = 0; i < 40000; ++i) old << "info: an old run's line number " << i << "\n";
    }
    ASSERT_GT(std::filesystem::file_size(file), log::kMaxFileBytes);
    log::setQuiet(true);
    log::setFile(file);
    EXPECT_LE(std::filesystem::file_size(file), log::kMaxFileBytes) << "trimmed when opened";
    for (int i = 0; i < 30000; ++i) log::info("this run's line " + std::to_string(i) + std::string(40, '.'));
    log::info("the last line");
    log::setFile({});

    EXPECT_LE(std::filesystem::file_size(file), log::kMaxFileBytes + 2100);
    std::ifstream in(file);
    std::string first, line, last;
    std::getline(in, first);
    EXPECT_EQ(first.rfind("info: ", 0), 0u) << "starts at a whole line: " << first;
    while (std::getline(in, line)) last = line;
    EXPECT_EQ(last, "info: the last line");
}

}  // namespace
