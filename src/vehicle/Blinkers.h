// A lamp that blinks on its own from its first frame: hidden and shown in turn every
// blinkerTime seconds of game time. Touches only its own renderer.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"

class Blinkers : public platform::Component {
public:
    platform::Ref<platform::MeshRenderer> m_Renderer;
    bool blinkerStatus = true;
    float blinkerTime = 0.1f;

    void onStart() override;

private:
    platform::Routine Blink();
};
