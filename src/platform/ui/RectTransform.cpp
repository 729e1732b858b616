// Anchored layout in reference pixels.
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"

namespace platform {

namespace {

// The screen area a tree lays out in: the whole reference screen, less the strips other
// canvases keep when its canvas stays inside the safe area.
Rect canvasArea(const Entity& e) {
    const Canvas* canvas = nullptr;
    for (const Entity* x = &e; x; x = x->parent())
        if (const Canvas* c = x->getComponent<Canvas>()) canvas = c;
    Rect area{{0.f, 0.f}, SafeArea::referenceSize()};
    if (canvas && canvas->insideSafeArea) {
        area.min.y += SafeArea::bottomInset();
        area.max.y -= SafeArea::topInset();
    }
    return area;
}

}  // namespace

Rect RectTransform::referenceRect() const {
    const Entity* p = entity().parent();
    const RectTransform* pr = p ? p->getComponent<RectTransform>() : nullptr;
    const Rect parentRect = pr ? pr->referenceRect() : canvasArea(entity());
    const Vec2 ps = parentRect.size();
    const Vec2 aMin = parentRect.min + ps * anchorMin;
    const Vec2 aMax = parentRect.min + ps * anchorMax;
    const Vec2 size = (aMax - aMin) + sizeDelta;
    const Vec2 anchorRef = aMin + (aMax - aMin) * pivot;
    const Vec2 pivotPos = anchorRef + anchoredPosition;
    Rect r;
    r.min = pivotPos - size * pivot;
    r.max = r.min + size;
    return r;
}

Vec2 RectTransform::pivotPoint() const {
    const Rect r = referenceRect();
    return r.min + r.size() * pivot;
}

bool RectTransform::hit(Vec2 p) const {
    // Undo this element's own rotation and scale about its pivot.
    const Vec2 c = pivotPoint();
    const float angle = glm::radians(transform().localEulerAngles().z);
    const Vec3 s = transform().localScale();
    Vec2 d = p - c;
    const float cs = std::cos(-angle), sn = std::sin(-angle);
    d = {d.x * cs - d.y * sn, d.x * sn + d.y * cs};
    if (std::abs(s.x) > 1e-6f) d.x /= s.x;
    if (std::abs(s.y) > 1e-6f) d.y /= s.y;
    return referenceRect().contains(c + d);
}

}  // namespace platform
