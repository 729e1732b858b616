// The game's keys and gamepad buttons, and the operations of the on-screen controls they press.
// The input system knows none of them until the game registers them at start. Keys are SDL
// scancodes: places on the keyboard, so W/A/S/D sit under the same fingers on any layout.
#pragma once

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <string>
#include <vector>

namespace platform {

// A key's place on the keyboard, so the game can hand keys on without naming SDL.
using Scancode = SDL_Scancode;

// What a key or pad button does. Triggers press Accelerate and Reverse, the left stick steers.
enum class InputAction { Accelerate, Reverse, Brake, SteerLeft, SteerRight, Back, Camera, Count };

struct InputBindings {
    struct Key {
        SDL_Scancode key;
        InputAction action;
    };
    // An action whose key the player may change. The choice is kept in the settings under
    // `setting`, as the key's SDL scancode name ("W", "Space").
    struct Rebindable {
        InputAction action;
        std::string setting;
        SDL_Scancode defaultKey;
        std::string label;  // what the controls page calls it
    };
    struct PadButton {
        SDL_GameControllerButton button;
        InputAction action;
    };
    // An action and the operation of the control it works.
    struct Operation {
        InputAction action;
        std::string operation;
    };
    std::vector<Key> keys;  // fixed: the player cannot move these
    std::vector<Rebindable> rebindable;
    std::vector<PadButton> padButtons;
    std::vector<Operation> pedals;  // held down while the action is
    std::vector<Operation> taps;    // tapped once on the action's way down
    // Back taps the first of these that is on screen and uncovered.
    std::vector<std::string> backOperations;
    // Losing the window's focus taps the first of these that is on screen and uncovered.
    std::vector<std::string> focusLostOperations;
    std::string wheelOperation;  // the steering wheel's drag
};

}  // namespace platform
