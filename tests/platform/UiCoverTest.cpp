// The compose pass's split of the window: every pixel is composed exactly once, and every pixel a
// UI triangle can reach is composed with the UI layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/UiCover.h"

namespace {

using platform::UiCover;
using platform::UiVertex;
using platform::Vec2;

// Feeds UI triangles for a window of a given size to UiCover::update() and checks the two lists of
// quads it gives back, one composed with the UI layer and one without. This helper makes a UI quad
// as two triangles, six corners with the low one first and the high one last. countCover() then
// tallies the quads over each pixel centre, so a gap shows as 0 and an overlap as 2. The
// parameterised test checks whole windows that way, while the last test measures the layered area
// to see that it stays small.
std::vector<UiVertex> quad(Vec2 lo, Vec2 hi) {
    const auto v = [](Vec2 p) { return UiVertex{p, {0.f, 0.f}, {1.f, 1.f, 1.f, 1.f}, 0.f}; };
    return {v(lo), v({hi.x, lo.y}), v({lo.x, hi.y}), v({lo.x, hi.y}), v({hi.x, lo.y}), v(hi)};
}

// Adds to `count` how often each pixel centre falls in a quad of `corners` (axis-aligned, six
// corners each, in 0..1 window coordinates).
void countCover(const std::vector<Vec2>& corners, int width, int height, std::vector<int>& count) {
    ASSERT_EQ(corners.size() % 6, 0u);
    for (std::size_t q = 0; q < corners.size(); q += 6) {
        // Starts at the opposite ends of the 0..1 range, so the first corner already pulls both
        // bounds into place.
        Vec2 lo(1.f), hi(0.f);
        for (std::size_t i = q; i < q + 6; ++i) {
            lo = glm::min(lo, corners[i]);
            hi = glm::max(hi, corners[i]);
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Sampling at centres keeps rounding out of the result: an edge at pixel 64 falls
                // between the centres 63.5 and 64.5.
                const float cx = (float(x) + 0.5f) / float(width), cy = (float(y) + 0.5f) / float(height);
                if (cx >= lo.x && cx < hi.x && cy >= lo.y && cy < hi.y) ++count[std::size_t(y * width + x)];
            }
    }
}

struct Case {
    const char* what;
    int width, height;
    std::vector<std::pair<Vec2, Vec2>> quads;  // UI quads, window pixels
    bool allUi;                                // expect no pixel without UI
};

class UiCoverTest : public testing::TestWithParam<Case> {};

TEST_P(UiCoverTest, EveryPixelOnceAndEveryUiPixelWithTheLayer) {
    const Case& c = GetParam();
    std::vector<UiVertex> ui;
    for (const auto& [lo, hi] : c.quads) {
        const auto q = quad(lo, hi);
        ui.insert(ui.end(), q.begin(), q.end());
    }
    UiCover cover;
    cover.update(ui, c.width, c.height);
    const std::size_t pixels = std::size_t(c.width) * std::size_t(c.height);
    std::vector<int> all(pixels, 0), layered(pixels, 0);
    countCover(cover.withUi(), c.width, c.height, all);
    // Adds to the same tally as the line above, so `all` holds the sum over both lists.
    countCover(cover.withoutUi(), c.width, c.height, all);
    countCover(cover.withUi(), c.width, c.height, layered);
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](int n) { return n == 1; })) << c.what;
    // Walks every pixel the quad touches even in part, clamped to the window. The quad from (-40,
    // 100) to (30, 190) in 200x130 gives x 0 to 29 and y 100 to 129; one wholly outside gives
    // none.
    for (const auto& [lo, hi] : c.quads)
        for (int y = std::max(0, int(lo.y)); y < std::min(c.height, int(std::ceil(hi.y))); ++y)
            for (int x = std::max(0, int(lo.x)); x < std::min(c.width, int(std::ceil(hi.x))); ++x)
                ASSERT_EQ(layered[std::size_t(y * c.width + x)], 1) << c.what << ": pixel " << x << "," << y;
    if (c.allUi) {
        EXPECT_TRUE(cover.withoutUi().empty()) << c.what;
    }
    if (c.quads.empty()) {
        EXPECT_TRUE(cover.withUi().empty()) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, UiCoverTest,
    testing::Values(
        Case{"no UI", 200, 130, {}, false},
        Case{"a button inside one tile", 256, 192, {{{70.f, 70.f}, {120.f, 120.f}}}, false},
        Case{"a panel across tile edges", 256, 192, {{{60.f, 10.f}, {140.f, 70.f}}}, false},
        Case{"a window that is no whole number of tiles", 150, 100, {{{120.f, 80.f}, {150.f, 100.f}}}, false},
        Case{"a quad partly off the window", 200, 130, {{{-40.f, 100.f}, {30.f, 190.f}}}, false},
        Case{"a quad wholly off the window", 200, 130, {{{-90.f, -90.f}, {-10.f, -10.f}}}, false},
        Case{"a full-window panel", 300, 200, {{{0.f, 0.f}, {300.f, 200.f}}}, true}),
    [](const testing::TestParamInfo<Case>& info) {
        // gtest allows only letters, digits and underscores in a test name, so "no UI" becomes
        // "no_UI". Two descriptions must not turn into the same name.
        std::string name = info.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return name;
    });

TEST(UiCover, TouchesOnlyTheTilesUnderTheUi) {
    // One small button in a 1280x720 window: a single tile row holds it, the rest is plain.
    UiCover cover;
    cover.update(quad({330.f, 330.f}, {370.f, 370.f}), 1280, 720);
    float layeredArea = 0;
    const auto& c = cover.withUi();
    // Corners 0 and 5 are taken as the low and high ends of each quad.
    for (std::size_t q = 0; q < c.size(); q += 6) layeredArea += (c[q + 5].x - c[q].x) * (c[q + 5].y - c[q].y);
    // 330 to 370 lies within the tile from 320 to 384 both ways, so one tile of 64 by 64, or 4,096
    // pixels, is layered.
    EXPECT_NEAR(layeredArea * 1280.f * 720.f, 64.f * 64.f, 1.f);
}

}  // namespace
