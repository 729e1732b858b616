// Where a UI element sits inside its parent's rectangle: anchors and pivot (0..1), a position
// relative to the anchors and a size, all in reference pixels (origin bottom-left; see Canvas).
// Rotation and scale come from the entity's Transform (z is the on-screen rotation).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

struct Rect {
    Vec2 min{0.f}, max{0.f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.f, 0.f};
    Vec2 sizeDelta{100.f, 100.f};

    // The rectangle in reference pixels, before rotation and scale.
    Rect referenceRect() const;
    // Whether a reference-space point hits the element, rotation and scale included.
    bool hit(Vec2 referencePoint) const;
    // Reference-space centre of rotation (the pivot point).
    Vec2 pivotPoint() const;
};

}  // namespace platform
