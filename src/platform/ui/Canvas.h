// Root of a UI tree, laid out on a 1280x720 reference screen scaled to the window. Canvases
// draw in ascending sortOrder, after the 3D scene. A canvas may keep a strip at the bottom or
// top of the screen for itself (an ad banner); the others then lay out in the space left over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1280.f;
    static constexpr float kReferenceHeight = 720.f;
    int sortOrder = 0;
    // Reference pixels this canvas keeps for itself while it is active.
    float reservesBottom = 0.f;
    float reservesTop = 0.f;
    // Lays out clear of the strips other canvases keep (off for the canvases that keep them).
    bool insideSafeArea = true;
};

}  // namespace platform
