// Where UI elements are, for input hit tests; the UI renderer must place them the same way.
// The reference screen covers the whole window with square pixels; window pixels from SDL have
// their origin top-left, reference pixels bottom-left. Each element turns and scales about its pivot, on top
// of its parent's placement.
#pragma once

#include <cmath>
#include <vector>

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

// The element's placement with all its parents', as it is drawn.
inline glm::mat3 placementOnScreen(const Entity& e) {
    return e.parent() ? elementPlacement(e, placementOnScreen(*e.parent())) : elementPlacement(e, glm::mat3(1.f));
}

// Where the element's middle is drawn, its own and its parents' rotation and scale included.
inline Vec2 centreOnScreen(const Entity& e) {
    const RectTransform* rt = e.getComponent<RectTransform>();
    return rt ? Vec2(placementOnScreen(e) * Vec3(rt->referenceRect().center(), 1.f)) : Vec2(0.f);
}

// Calls `fn` for the element and every descendant that is active, parents first.
template <class Fn>
void forEachActiveElement(Entity& e, Fn&& fn) {
    if (!e.activeSelf()) return;
    fn(e);
    for (Entity* child : e.children()) forEachActiveElement(*child, fn);
}

// The active canvases that are drawn on their own (not inside another canvas), bottom first.
std::vector<Entity*> canvasesInDrawOrder();

}  // namespace platform
