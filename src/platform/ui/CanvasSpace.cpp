// The canvases of all loaded scenes in the order they are drawn.
#include "platform/ui/CanvasSpace.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace platform {

std::vector<Entity*> canvasesInDrawOrder() {
    std::vector<std::pair<int, Entity*>> found;
    Engine::current().scenes().forEachEntity([&](Entity& e) {
        const Canvas* c = e.getComponent<Canvas>();
        if (!c || !c->isActiveAndEnabled()) return;
        for (Entity* up = e.parent(); up; up = up->parent())
            if (up->getComponent<Canvas>()) return;  // drawn as part of the outer canvas
        found.emplace_back(c->sortOrder, &e);
    });
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Entity*> out;
    out.reserve(found.size());
    for (const auto& [order, e] : found) out.push_back(e);
    return out;
}

}  // namespace platform
