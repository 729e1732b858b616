// The one place that runs component hooks for activation, start and destruction.
#include "platform/core/Lifecycle.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace platform {

// Drives components through their hooks with the flags created_, live_ and started_. In activate,
// deactivate and ensureStarted the flag changes before its hook runs, so a hook that re-enters
// them does not set itself off again. propagate carries an activity change down the tree once the
// scene is live.
void Lifecycle::activate(Component& c) {
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
    }
    // Tested after onCreate, because that hook may have disabled the component or its entity.
    if (c.enabled_ && !c.live_ && c.entity().activeInHierarchy()) {
        c.live_ = true;
        c.onEnable();
    }
}

void Lifecycle::deactivate(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.onDisable();
    c.stopAllRoutines();
}

void Lifecycle::ensureStarted(Component& c) {
    // started_ is not reset on disable, so enabling again does not repeat onStart.
    if (c.started_ || !c.live_) return;
    c.started_ = true;
    c.onStart();
}

bool Lifecycle::started(const Component& c) { return c.started_; }

void Lifecycle::destroy(Component& c) {
    deactivate(c);
    if (c.created_) c.onDestroy();
    c.created_ = false;
}

void Lifecycle::propagate(Entity& e, bool active) {
    if (!e.scene().live()) return;
    // Index loops: a hook may add components or children.
    for (std::size_t i = 0; i < e.components_.size(); ++i) {
        Component& c = *e.components_[i];
        if (active)
            activate(c);
        else
            deactivate(c);
    }
    for (std::size_t i = 0; i < e.children_.size(); ++i) {
        Entity* child = e.children_[i];
        // A child switched off by its own flag was inactive before and stays so, and its subtree
        // with it.
        if (child->activeSelf_) propagate(*child, active);
    }
}

}  // namespace platform
