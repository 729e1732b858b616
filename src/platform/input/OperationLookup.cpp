// Lookups over the active entities of all loaded scenes, in scene order.
#include "platform/input/OperationLookup.h"

#include "platform/core/Engine.h"
#include "platform/core/Lookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"

namespace platform {
namespace {

// Resolves an operation name to a usable control by scanning entities for components bound to it,
// settling for the first match when no preferred one turns up, and only then trying an entity of
// that name. Both public lookups share this one search and differ in the component type and in
// what they prefer.
template <class T, class Bound, class Preferred>
T* findBound(const std::string& operation, Bound bound, Preferred preferred) {
    T* first = nullptr;
    T* best = nullptr;
    Engine::current().scenes().forEachEntity([&](Entity& e) {
        if (best || !e.activeInHierarchy()) return;
        for (T* c : e.getComponents<T>()) {
            if (!c->isActiveAndEnabled() || !bound(*c)) continue;
            if (!first) first = c;
            // A bound but non-interactable button stays in `first`, so it is returned when no
            // interactable one exists.
            if (preferred(*c)) best = c;
        }
    });
    if (best || first) return best ? best : first;
    Ref<Entity> named = findByName(operation);
    T* c = named ? named->getComponent<T>() : nullptr;
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

}  // namespace

Button* activeButtonFor(const std::string& operation) {
    return findBound<Button>(
        operation, [&](const Button& b) { return b.boundTo(operation); },
        [](const Button& b) { return b.interactable; });
}

EventTrigger* activeTriggerFor(const std::string& operation) {
    return findBound<EventTrigger>(
        operation, [&](const EventTrigger& t) { return t.boundTo(operation); },
        [](const EventTrigger&) { return true; });
}

}  // namespace platform
