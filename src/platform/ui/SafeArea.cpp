// The reference screen from the screen's shape; insets from the active canvases that keep strips.
#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace platform {

// Each inset is the largest strip that an active canvas reserves, so strips on the same edge
// overlap rather than add up. The static queries return what the last update() stored, so a canvas
// change shows only after the next one.
void SafeArea::update() {
    float bottom = 0.f, top = 0.f;
    Engine::current().scenes().forEachEntity([&](Entity& e) {
        const Canvas* c = e.getComponent<Canvas>();
        if (!c || !c->isActiveAndEnabled()) return;
        bottom = std::max(bottom, c->reservesBottom);
        top = std::max(top, c->reservesTop);
    });
    bottom_ = bottom;
    top_ = top;
}

namespace {
// Null without an engine or without this system; each query then uses its own fallback.
const SafeArea* current() { return Engine::exists() ? Engine::current().system<SafeArea>() : nullptr; }
}  // namespace

Vec2 SafeArea::referenceSize() {
    const SafeArea* s = current();
    return Canvas::referenceSizeFor(s ? s->screen_ : Vec2(16.f, 9.f));
}

float SafeArea::bottomInset() {
    const SafeArea* s = current();
    return s ? s->bottom_ : 0.f;
}

float SafeArea::topInset() {
    const SafeArea* s = current();
    return s ? s->top_ : 0.f;
}

}  // namespace platform
