// The one mapping between window pixels and the canvas's 1280x720 reference pixels, used by the
// UI renderer to draw and by the input system to hit-test, so what is seen is what is touched.
// The canvas is scaled uniformly to fit the window and centred (bars on a window of another
// shape). Window pixels have their origin top-left, reference pixels bottom-left.
#pragma once

#include <algorithm>

#include "platform/core/Math.h"
#include "platform/ui/Canvas.h"

namespace platform {

struct CanvasViewport {
    Vec2 origin{0.f};  // window pixel of the canvas's top-left corner
    float scale = 1.f; // window pixels per reference pixel
};

inline CanvasViewport canvasViewport(Vec2 windowSize) {
    CanvasViewport v;
    if (windowSize.x <= 0.f || windowSize.y <= 0.f) return v;
    v.scale = std::min(windowSize.x / Canvas::kReferenceWidth, windowSize.y / Canvas::kReferenceHeight);
    v.origin = (windowSize - Vec2(Canvas::kReferenceWidth, Canvas::kReferenceHeight) * v.scale) * 0.5f;
    return v;
}

inline Vec2 windowToReference(Vec2 windowPixel, Vec2 windowSize) {
    const CanvasViewport v = canvasViewport(windowSize);
    const Vec2 p = (windowPixel - v.origin) / v.scale;
    return {p.x, Canvas::kReferenceHeight - p.y};
}

inline Vec2 referenceToWindow(Vec2 referencePixel, Vec2 windowSize) {
    const CanvasViewport v = canvasViewport(windowSize);
    return v.origin + Vec2(referencePixel.x, Canvas::kReferenceHeight - referencePixel.y) * v.scale;
}

}  // namespace platform
