// The window library's events as a player's keyboard and gamepad send them, for tests that hand
// them to the real input system.
#pragma once

#include <SDL2/SDL_events.h>

namespace testing_support {

inline SDL_Event keyEvent(SDL_Scancode place, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = place;
    return e;
}

inline SDL_Event padButtonEvent(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = Uint8(button);
    return e;
}

// `share` of the axis' full travel, -1..1.
inline SDL_Event padAxisEvent(SDL_GameControllerAxis axis, float share) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = Sint16(share * 32767.f);
    return e;
}

}  // namespace testing_support
