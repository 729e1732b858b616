// Places on the keyboard and the gamepad's buttons and axes, named by the engine so the game hands
// them on without the window library's headers. A key is a place, not a letter: W/A/S/D sit
// under the same fingers on any layout. Its number is its USB HID usage, which the window
// library's scancodes are too; any other place is a Key of its number.
#pragma once

namespace platform {

enum class Key : int {
    Unknown = 0,
    A = 4,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Return = 40,
    Escape = 41,
    Space = 44,
    F3 = 60,
    F11 = 68,
    F12 = 69,
    Right = 79,
    Left = 80,
    Down = 81,
    Up = 82,
};

enum class PadButton : int {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

enum class PadAxis : int { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

}  // namespace platform
