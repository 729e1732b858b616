// Window placement through the settings file's agreed keys.
#include "platform/app/WindowPlacement.h"

#include <limits>

#include "platform/prefs/SettingsFile.h"

namespace platform {
namespace {

constexpr int kUnset = std::numeric_limits<int>::min();

}  // namespace

WindowPlacement loadWindowPlacement(const SettingsFile& settings, const Options& options) {
    WindowPlacement placement;
    placement.width = options.width;
    placement.height = options.height;
    placement.fullscreen = options.fullscreen.value_or(false);
    if (options.sizeGiven) return placement;
    const int w = settings.getInt("windowWidth", kUnset), h = settings.getInt("windowHeight", kUnset);
    if (w >= kMinWindowSide && w <= kMaxWindowSide && h >= kMinWindowSide && h <= kMaxWindowSide) {
        placement.width = w;
        placement.height = h;
    }
    const int x = settings.getInt("windowX", kUnset), y = settings.getInt("windowY", kUnset);
    // Far outside any screen is a broken value rather than a place.
    constexpr int kFar = 1 << 16;
    if (x > -kFar && x < kFar && y > -kFar && y < kFar) placement.position = glm::ivec2(x, y);
    placement.fullscreen = options.fullscreen.value_or(settings.getBool("fullscreen", false));
    return placement;
}

void saveWindowPlacement(SettingsFile& settings, const WindowPlacement& placement) {
    settings.setInt("windowWidth", placement.width);
    settings.setInt("windowHeight", placement.height);
    if (placement.position) {
        settings.setInt("windowX", placement.position->x);
        settings.setInt("windowY", placement.position->y);
    }
    settings.setBool("fullscreen", placement.fullscreen);
    settings.save();
}

}  // namespace platform
