// The game's actions, the keys and gamepad controls that work them, and the on-screen buttons
// that a few of them tap.
#pragma once

#include "platform/input/InputBindings.h"

namespace content {

// The actions, by number; `inputBindings()` names them in this order.
namespace action {
inline constexpr platform::InputAction Accelerate{0};
inline constexpr platform::InputAction Reverse{1};
inline constexpr platform::InputAction Brake{2};
inline constexpr platform::InputAction SteerLeft{3};
inline constexpr platform::InputAction SteerRight{4};
inline constexpr platform::InputAction Back{5};
inline constexpr platform::InputAction Camera{6};
inline constexpr platform::InputAction Steer{7};  // the stick: an axis, right positive
}  // namespace action

platform::InputBindings inputBindings();

}  // namespace content
