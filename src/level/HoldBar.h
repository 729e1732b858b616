// The bar that fills over the finish check while the car stands in its spot, and empties when
// the car rolls out, so the player sees the wait is counting. Reads the level controller only.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class LevelControllerBase;

class HoldBar : public platform::Component {
public:
    platform::Ref<platform::Entity> bar;   // shown while the check runs
    platform::Ref<platform::Entity> fill;  // its width follows the check
    float fullWidth = 0.f;                 // reference pixels

    void onStart() override;
    void onLateFrame() override;

private:
    platform::Ref<LevelControllerBase> controller_;
};
