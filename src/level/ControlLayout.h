// The two on-screen control layouts: "selection" 0 shows the separate accelerator, reverse, brake
// and steering controls, 1 shows the alternative group; any other value leaves the screen as it is.
#pragma once

#include "platform/core/Entity.h"
#include "platform/core/Object.h"

namespace level {

struct ControlSet {
    platform::Ref<platform::Entity> accButton, revButton, steeringButton, brakeButton, controlLeft;
};

void applyControlLayout(int selection, const ControlSet& controls);

// What the layout choice reads wherever it is offered (main menu and level settings), by
// "selection" value: where the steering wheel goes.
inline constexpr const char* kLayoutHeading = "CONTROLS";
inline constexpr const char* kLayoutNames[2] = {"WHEEL LEFT", "WHEEL RIGHT"};

}  // namespace level
