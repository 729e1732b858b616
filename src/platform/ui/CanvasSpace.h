// The mapping between window pixels and the canvas's 1280x720 reference pixels that input
// hit-tests with. It must stay the one the UI renderer draws with: the canvas is stretched over
// the whole window. Window pixels from SDL have their origin top-left, reference pixels
// bottom-left.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Canvas.h"

namespace platform {

inline Vec2 windowToReference(Vec2 windowPixel, Vec2 windowSize) {
    const Vec2 size = glm::max(windowSize, Vec2(1.f));
    return {windowPixel.x * Canvas::kReferenceWidth / size.x,
            (size.y - windowPixel.y) * Canvas::kReferenceHeight / size.y};
}

}  // namespace platform
