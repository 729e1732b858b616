// Control layout switch.
#include "level/ControlLayout.h"

namespace level {

// Switches the four separate controls and the controlLeft group to opposite states, so that one
// layout shows at a time; unset controls are skipped.
void applyControlLayout(int selection, const ControlSet& controls) {
    if (selection != 0 && selection != 1) return;
    const bool standard = selection == 0;
    for (const auto& e : {controls.accButton, controls.revButton, controls.steeringButton, controls.brakeButton})
        if (e) e->setActive(standard);
    if (controls.controlLeft) controls.controlLeft->setActive(!standard);
}

}  // namespace level
