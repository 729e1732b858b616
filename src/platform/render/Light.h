// The sun: one directional light shining along its entity's forward axis; it casts the shadows.
// It also carries the scene's sky light (hemisphere ambient) and fog, which go with the sun.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Light : public Component {
public:
    Color color{1.f, 0.96f, 0.9f, 1.f};
    float intensity = 1.f;
    bool castShadows = true;
    // Hemisphere ambient: light from the sky above and bounced off the ground below.
    Color skyAmbient{0.55f, 0.66f, 0.82f, 1.f};
    Color groundAmbient{0.36f, 0.33f, 0.3f, 1.f};
    float ambientIntensity = 0.55f;
    // Exponential-squared fog towards the camera's clear colour; 0 turns it off.
    float fogDensity = 0.006f;
};

}  // namespace platform
