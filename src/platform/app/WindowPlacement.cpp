// Window placement through the settings file's agreed keys.
#include "platform/app/WindowPlacement.h"

#include <limits>

#include "platform/prefs/SettingsFile.h"

namespace platform {
namespace {

// Keeps the window's size, place and full-screen flag as five settings entries. Loading starts
// from the command line's values and lets the saved size, and separately the saved place, replace
// them only as a complete pair in range. Saving writes through the same keys, which are also
// listed with their kinds for other code.
constexpr int kUnset = std::numeric_limits<int>::min();
constexpr char kWidth[] = "windowWidth", kHeight[] = "windowHeight", kX[] = "windowX", kY[] = "windowY",
               kFullscreen[] = "fullscreen";

}  // namespace

WindowPlacement loadWindowPlacement(const SettingsFile& settings, const Options& options) {
    WindowPlacement placement;
    placement.width = options.width;
    placement.height = options.height;
    placement.fullscreen = options.fullscreen.value_or(false);
    if (options.sizeGiven) return placement;
    const int w = settings.getInt(kWidth, kUnset), h = settings.getInt(kHeight, kUnset);
    if (w >= kMinWindowSide && w <= kMaxWindowSide && h >= kMinWindowSide && h <= kMaxWindowSide) {
        placement.width = w;
        placement.height = h;
    }
    const int x = settings.getInt(kX, kUnset), y = settings.getInt(kY, kUnset);
    // Far outside any screen is a broken value rather than a place.
    constexpr int kFar = 1 << 16;
    // A missing coordinate arrives as kUnset and fails this test like a broken one, leaving the
    // place unset. Negative values such as -1920 pass, since a display left of the main one has
    // them.
    if (x > -kFar && x < kFar && y > -kFar && y < kFar) placement.position = glm::ivec2(x, y);
    placement.fullscreen = options.fullscreen.value_or(settings.getBool(kFullscreen, false));
    return placement;
}

void saveWindowPlacement(SettingsFile& settings, const WindowPlacement& placement) {
    settings.setInt(kWidth, placement.width);
    settings.setInt(kHeight, placement.height);
    // Without a position, the x and y entries already in the settings stay as they are.
    if (placement.position) {
        settings.setInt(kX, placement.position->x);
        settings.setInt(kY, placement.position->y);
    }
    settings.setBool(kFullscreen, placement.fullscreen);
    settings.save();
}

SettingKeys windowPlacementSettingKeys() {
    return {{kWidth, SettingKind::Integer},
            {kHeight, SettingKind::Integer},
            {kX, SettingKind::Integer},
            {kY, SettingKind::Integer},
            {kFullscreen, SettingKind::Flag}};
}

}  // namespace platform
