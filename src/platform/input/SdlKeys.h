// The engine's key and pad names as the window library numbers them: the same numbers, checked
// here, so a conversion is a cast. For the engine's own sources only.
#pragma once

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include "platform/input/Keys.h"

namespace platform {

static_assert(int(Key::A) == SDL_SCANCODE_A && int(Key::Z) == SDL_SCANCODE_Z && int(Key::W) == SDL_SCANCODE_W);
static_assert(int(Key::Return) == SDL_SCANCODE_RETURN && int(Key::Escape) == SDL_SCANCODE_ESCAPE &&
              int(Key::Space) == SDL_SCANCODE_SPACE);
static_assert(int(Key::F3) == SDL_SCANCODE_F3 && int(Key::F11) == SDL_SCANCODE_F11 &&
              int(Key::F12) == SDL_SCANCODE_F12);
static_assert(int(Key::Right) == SDL_SCANCODE_RIGHT && int(Key::Left) == SDL_SCANCODE_LEFT &&
              int(Key::Down) == SDL_SCANCODE_DOWN && int(Key::Up) == SDL_SCANCODE_UP);
static_assert(int(PadButton::A) == SDL_CONTROLLER_BUTTON_A && int(PadButton::Start) == SDL_CONTROLLER_BUTTON_START &&
              int(PadButton::RightShoulder) == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER &&
              int(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(int(PadAxis::LeftX) == SDL_CONTROLLER_AXIS_LEFTX &&
              int(PadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT &&
              int(PadAxis::Count) == SDL_CONTROLLER_AXIS_MAX);

inline Key keyFromSdl(SDL_Scancode place) { return Key(int(place)); }
inline SDL_Scancode sdlFromKey(Key key) { return SDL_Scancode(int(key)); }

}  // namespace platform
