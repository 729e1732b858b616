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

}  // namespace
