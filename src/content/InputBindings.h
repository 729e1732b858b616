// The game's keys and gamepad buttons and the on-screen controls they press.
#pragma once

#include "platform/input/InputBindings.h"

namespace content {

platform::InputBindings inputBindings();

}  // namespace content
