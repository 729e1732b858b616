// Finding services and objects among the active entities of all loaded scenes (kept ones
// included). Every lookup may come back empty; callers skip what is missing.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

namespace platform {

Ref<Entity> findWithTag(std::string_view tag);
std::vector<Ref<Entity>> findAllWithTag(std::string_view tag);
Ref<Entity> findByName(std::string_view name);

// The first component of type T on an active entity, if any.
template <class T>
Ref<T> findComponent() {
    Ref<T> found;
    Engine::current().scenes().forEachEntity([&](Entity& e) {
        if (!found && e.activeInHierarchy())
            if (T* t = e.getComponent<T>()) found = Ref<T>(t);
    });
    return found;
}

template <class T>
std::vector<Ref<T>> findComponents() {
    std::vector<Ref<T>> out;
    Engine::current().scenes().forEachEntity([&](Entity& e) {
        if (e.activeInHierarchy())
            for (T* t : e.getComponents<T>()) out.emplace_back(t);
    });
    return out;
}

// The tagged entity's component of type T, if both exist.
template <class T>
Ref<T> findServiceWithTag(std::string_view tag) {
    Ref<Entity> e = findWithTag(tag);
    return e ? Ref<T>(e->getComponent<T>()) : Ref<T>();
}

}  // namespace platform
