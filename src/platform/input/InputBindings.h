// The game's actions and the keys and gamepad controls that work them. The input system knows
// none of them until the game registers them at start: an action is a small number the game
// declares, with a name, and the input system only says whether it is held, went down this frame
// or how far its stick or trigger is pushed. Keys are places on the keyboard (platform/input/Keys.h).
#pragma once

#include <string>
#include <vector>

#include "platform/input/Keys.h"

namespace platform {

// One of the game's actions, numbered from 0 (below InputBindings::kMaxActions).
enum class InputAction : int {};

struct InputBindings {
    static constexpr int kMaxActions = 32;

    struct Key {
        platform::Key key;
        InputAction action;
    };
    // An action whose key the player may change. The choice is kept in the settings under
    // `setting`, as the name of the key's place ("W", "Space").
    struct Rebindable {
        InputAction action;
        std::string setting;
        platform::Key defaultKey;
        std::string label;  // what the controls page calls it
    };
    struct PadButton {
        platform::PadButton button;
        InputAction action;
    };
    // A stick's direction or a trigger: its push is the action's axis value, and past the
    // system's threshold the action counts as held.
    struct PadAxis {
        platform::PadAxis axis;
        InputAction action;
    };
    // An action that taps the control bound to an operation once on its way down.
    struct Tap {
        InputAction action;
        std::string operation;
    };
    std::vector<std::string> actions;  // the actions' names, by number
    std::vector<Key> keys;             // fixed: the player cannot move these
    std::vector<Rebindable> rebindable;
    std::vector<PadButton> padButtons;
    std::vector<PadAxis> padAxes;
    std::vector<Tap> taps;
    // The action of Esc and the pad's start: it taps the first of `backOperations` that is on
    // screen and uncovered.
    InputAction back{-1};
    std::vector<std::string> backOperations;
    // Losing the window's focus taps the first of these that is on screen and uncovered.
    std::vector<std::string> focusLostOperations;
    // The control that automation scripts turn round its centre (`steer`), as a finger would.
    std::string dialOperation;
};

}  // namespace platform
