// Root of a UI tree, laid out on a reference screen scaled to the window. Canvases draw in
// ascending sortOrder, after the 3D scene. A canvas may keep a strip at the bottom or top of
// the screen for itself (an ad banner); the others then lay out in the space left over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Canvas : public Component {
public:
    // The reference screen is 720 pixels high and as wide as the screen's shape makes it, so a
    // reference pixel is square on every screen: 1280 wide at 16:9, 1560 on a 19.5:9 phone,
    // 960 on a 4:3 tablet. Screens narrower than 4:3 (a window dragged tall) keep the 960 and
    // grow taller instead, so that landscape layouts still fit across.
    static constexpr float kReferenceHeight = 720.f;
    static constexpr float kMinReferenceWidth = 960.f;
    static Vec2 referenceSizeFor(Vec2 screenSize) {
        const Vec2 s = glm::max(screenSize, Vec2(1.f));
        const float width = kReferenceHeight * s.x / s.y;
        if (width >= kMinReferenceWidth) return {width, kReferenceHeight};
        return {kMinReferenceWidth, kMinReferenceWidth * s.y / s.x};
    }

    int sortOrder = 0;
    // Reference pixels this canvas keeps for itself while it is active.
    float reservesBottom = 0.f;
    float reservesTop = 0.f;
    // Lays out clear of the strips other canvases keep (off for the canvases that keep them).
    bool insideSafeArea = true;
};

}  // namespace platform
