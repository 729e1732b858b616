// The driving HUD's small speed readout: the shown car's speed in whole km/h, written only when
// the figure changes. Reads the level controller's car; draws nothing itself.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}
class LevelControllerBase;

class Speedometer : public platform::Component {
public:
    platform::Ref<platform::Text> readout;

    void onStart() override;
    void onLateFrame() override;

    // "12 km/h" for 12.4 km/h: the figure the readout shows for a speed in metres per second.
    static int shownKmh(float metresPerSecond);

private:
    platform::Ref<LevelControllerBase> controller_;
    int shown_ = -1;
};
