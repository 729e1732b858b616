// The component lifecycle rules in one place: create once, enable/disable pairs, start once before
// the first frame, routines stopped on disable, destroy last.
#pragma once

namespace platform {

class Component;
class Entity;

class Lifecycle {
public:
    static void activate(Component& c);    // onCreate once, then onEnable if enabled
    static void deactivate(Component& c);  // onDisable if live; stops its routines
    static void ensureStarted(Component& c);
    static void destroy(Component& c);  // deactivate, then onDestroy if created
    // Applies an activity change to an entity and the descendants it reaches.
    static void propagate(Entity& e, bool active);
    static bool started(const Component& c);
};

}  // namespace platform
