// Where UI elements are, for input hit tests; the UI renderer must place them the same way.
// The reference screen covers the whole window with square pixels; window pixels from SDL have
// their origin top-left, reference pixels bottom-left. Each element turns and scales about its pivot, on top
// of its parent's placement.
#pragma once

#include <cmath>

#include <glm/mat3x3.hpp>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace platform {

inline Vec2 windowToReference(Vec2 windowPixel, Vec2 windowSize) {
    const Vec2 size = glm::max(windowSize, Vec2(1.f));
    return Vec2(windowPixel.x, size.y - windowPixel.y) * SafeArea::referenceSize() / size;
}

// Reference-space placement of an element's rectangle: `parent` times its own rotation (z) and
// scale about its pivot. Elements without a RectTransform take their parent's.
inline glm::mat3 elementPlacement(const Entity& e, const glm::mat3& parent) {
    const RectTransform* rt = e.getComponent<RectTransform>();
    if (!rt) return parent;
    const Vec2 pivot = rt->pivotPoint();
    const float angle = glm::radians(e.transform().localEulerAngles().z);
    const Vec3 s = e.transform().localScale();
    glm::mat3 toPivot(1.f), fromPivot(1.f), rs(1.f);
    toPivot[2] = {pivot.x, pivot.y, 1.f};
    fromPivot[2] = {-pivot.x, -pivot.y, 1.f};
    rs[0] = {std::cos(angle) * s.x, std::sin(angle) * s.x, 0.f};
    rs[1] = {-std::sin(angle) * s.y, std::cos(angle) * s.y, 0.f};
    return parent * toPivot * rs * fromPivot;
}

}  // namespace platform
