// The keys the window itself answers, whatever the game binds: F3 the frame-time overlay, F11
// full screen, F12 a screenshot. No action may be moved onto them.
#pragma once

#include "platform/input/Keys.h"

namespace platform {

inline constexpr Key kDebugOverlayKey = Key::F3;
inline constexpr Key kFullscreenKey = Key::F11;
inline constexpr Key kScreenshotKey = Key::F12;
inline constexpr Key kWindowKeys[] = {kDebugOverlayKey, kFullscreenKey, kScreenshotKey};

}  // namespace platform
