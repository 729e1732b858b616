// The sun: one directional light along its entity's forward axis; it casts the shadows.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Light : public Component {
public:
    Color color{1.f, 0.96f, 0.9f, 1.f};
    float intensity = 1.f;
    bool castShadows = true;
};

}  // namespace platform
