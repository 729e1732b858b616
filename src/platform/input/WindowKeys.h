// The keys the window itself answers, whatever the game binds: F3 the frame-time overlay, F11
// full screen, F12 a screenshot. No action may be moved onto them.
#pragma once

#include <SDL2/SDL_scancode.h>

namespace platform {

inline constexpr SDL_Scancode kDebugOverlayKey = SDL_SCANCODE_F3;
inline constexpr SDL_Scancode kFullscreenKey = SDL_SCANCODE_F11;
inline constexpr SDL_Scancode kScreenshotKey = SDL_SCANCODE_F12;
inline constexpr SDL_Scancode kWindowKeys[] = {kDebugOverlayKey, kFullscreenKey, kScreenshotKey};

}  // namespace platform
