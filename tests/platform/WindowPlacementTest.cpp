// The window's saved placement: kept values come back, --size stands for one run, and values a
// hand or an old version broke fall back to the defaults instead of opening a useless window.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/app/WindowPlacement.h"
#include "platform/prefs/SettingsFile.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

// The first fields are the input, the rest the expected placement; x and y count only when
// positioned is true. The last field is input again and stays unset unless a case names it, which
// leaves the choice to the saved value.
struct Case {
    const char* name;
    const char* saved;  // settings.json
    bool sizeGiven;     // --size 640x360
    int width, height;
    bool positioned;
    int x, y;
    bool fullscreen;
    std::optional<bool> fullscreenOption = std::nullopt;  // --fullscreen (true) or --windowed (false)
};

class WindowPlacementTest : public ::testing::TestWithParam<Case> {};

TEST_P(WindowPlacementTest, ReadsTheSavedPlacement) {
    const Case& c = GetParam();
    testing_support::TempDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path()) / "settings.json";
    // The unnamed stream closes at the end of this statement, so the text is complete before
    // SettingsFile reads it.
    std::ofstream(file) << c.saved;
    Options options;
    if (c.sizeGiven) {
        options.width = 640;
        options.height = 360;
        options.sizeGiven = true;
    }
    options.fullscreen = c.fullscreenOption;
    const WindowPlacement p = loadWindowPlacement(SettingsFile(file, windowPlacementSettingKeys()), options);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    // Has to stop the test on a mismatch, because the lines below read the position without asking
    // again whether there is one.
    ASSERT_EQ(p.position.has_value(), c.positioned);
    if (c.positioned) {
        EXPECT_EQ(p.position->x, c.x);
        EXPECT_EQ(p.position->y, c.y);
    }
    EXPECT_EQ(p.fullscreen, c.fullscreen);
}

// The negative windowX is deliberate: a window on a screen left of the main one has such a
// position, and it must be kept.
constexpr char kKept[] =
    R"({"windowWidth": 900, "windowHeight": 500, "windowX": -300, "windowY": 40, "fullscreen": true})";

// Width and height stand or fall together: a height of 500 is dropped when the width is 10, and
// both return to 1280 x 720. A size option also sets aside the saved position and fullscreen,
// though an explicit fullscreen option still applies. On its own, --windowed overrides only the
// saved fullscreen and keeps size and position.
INSTANTIATE_TEST_SUITE_P(
    Settings, WindowPlacementTest,
    ::testing::Values(
        Case{"nothingSaved", "{}", false, 1280, 720, false, 0, 0, false},
        Case{"kept", kKept, false, 900, 500, true, -300, 40, true},
        Case{"sizeOptionForTheRun", kKept, true, 640, 360, false, 0, 0, false},
        Case{"tooSmall", R"({"windowWidth": 10, "windowHeight": 500})", false, 1280, 720, false, 0, 0, false},
        Case{"tooLarge", R"({"windowWidth": 900, "windowHeight": 100000})", false, 1280, 720, false, 0, 0, false},
        Case{"onlyOneSide", R"({"windowWidth": 900})", false, 1280, 720, false, 0, 0, false},
        Case{"wrongTypes", R"({"windowWidth": "wide", "windowHeight": 500, "fullscreen": "yes", "windowX": 1.5})",
             false, 1280, 720, false, 0, 0, false},
        Case{"farAway", R"({"windowX": 2000000000, "windowY": 10})", false, 1280, 720, false, 0, 0, false},
        Case{"windowedOption", kKept, false, 900, 500, true, -300, 40, false, false},
        Case{"fullscreenOption", "{}", false, 1280, 720, false, 0, 0, true, true},
        Case{"fullscreenWithSize", kKept, true, 640, 360, false, 0, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacementSaveTest, WhatIsSavedComesBack) {
    testing_support::TempDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path()) / "settings.json";
    {
        // Lives in its own block so that it is gone before the file is read. The check below uses
        // a second SettingsFile, so the values have to come through the file and not from memory.
        SettingsFile settings(file, windowPlacementSettingKeys());
        saveWindowPlacement(settings, WindowPlacement{1024, 600, glm::ivec2(12, 34), true});
    }
    const WindowPlacement p = loadWindowPlacement(SettingsFile(file, windowPlacementSettingKeys()), Options{});
    EXPECT_EQ(p.width, 1024);
    EXPECT_EQ(p.height, 600);
    ASSERT_TRUE(p.position);
    EXPECT_EQ(*p.position, glm::ivec2(12, 34));
    EXPECT_TRUE(p.fullscreen);
}

}  // namespace
