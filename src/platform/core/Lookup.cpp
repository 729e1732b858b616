// Tag and name lookups over the loaded scenes.
#include "platform/core/Lookup.h"

namespace platform {

// Answers tag and name queries by walking the entities of the engine's scenes and keeping only
// those active in the hierarchy. The single lookups return the first match in walking order or an
// empty Ref; the list version returns all matches.
Ref<Entity> findWithTag(std::string_view tag) {
    Ref<Entity> found;
    Engine::current().scenes().forEachEntity([&](Entity& e) {
        // The callback cannot end the walk, so the test on found is what keeps the first match.
        if (!found && e.compareTag(tag) && e.activeInHierarchy()) found = Ref<Entity>(&e);
    });
    return found;
}

std::vector<Ref<Entity>> findAllWithTag(std::string_view tag) {
    std::vector<Ref<Entity>> out;
    Engine::current().scenes().forEachEntity([&](Entity& e) {
        if (e.compareTag(tag) && e.activeInHierarchy()) out.emplace_back(&e);
    });
    return out;
}

Ref<Entity> findByName(std::string_view name) {
    Ref<Entity> found;
    Engine::current().scenes().forEachEntity([&](Entity& e) {
        if (!found && e.name() == name && e.activeInHierarchy()) found = Ref<Entity>(&e);
    });
    return found;
}

}  // namespace platform
