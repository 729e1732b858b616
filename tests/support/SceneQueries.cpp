// Walks the scene manager's entity lists.
#include "support/SceneQueries.h"

#include "platform/core/Engine.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Button.h"

namespace testing_support {

platform::Entity* entityNamed(const std::string& name) {
    platform::Entity* found = nullptr;
    platform::Engine::current().scenes().forEachEntity([&](platform::Entity& e) {
        // The walk visits every entity with no early exit, so `!found` keeps the first match and
        // spares the rest the name comparison.
        if (!found && e.name() == name) found = &e;
    });
    return found;
}

bool shown(const std::string& name) {
    platform::Entity* e = entityNamed(name);
    return e && e->activeInHierarchy();
}

bool clickOperation(const std::string& operation) {
    platform::Button* target = nullptr;
    platform::Engine::current().scenes().forEachEntity([&](platform::Entity& e) {
        if (target || !e.activeInHierarchy()) return;
        // One entity may carry several buttons, and `target` is checked again because the test
        // above ran before this loop.
        for (auto* b : e.getComponents<platform::Button>())
            if (!target && b->isActiveAndEnabled() && b->boundTo(operation)) target = b;
    });
    // Clicking waits until the walk is over, so whatever the click sets off cannot change the
    // entity lists while they are being visited.
    return target && target->click();
}

}  // namespace testing_support
