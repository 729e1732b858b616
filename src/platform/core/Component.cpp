// Component switches and routine helpers.
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"

namespace platform {

// Passes a component's switch to Lifecycle and its routines to the current engine's scheduler.
Transform& Component::transform() const { return entity_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without a live scene and an active hierarchy only the flag changes, and no hook runs here.
    if (!entity_ || !entity_->scene().live() || !entity_->activeInHierarchy()) return;
    if (enabled)
        Lifecycle::activate(*this);
    else
        Lifecycle::deactivate(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!live_) {
        log::warning("a routine was not started: its component is inactive");
        return {};
    }
    return Engine::current().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle& handle) {
    if (handle) Engine::current().routines().stop(handle);
    // The caller's handle is emptied so it can't be used to stop the routine again.
    handle = {};
}

void Component::stopAllRoutines() {
    // Does nothing without an engine, where Engine::current() would assert.
    if (Engine::exists()) Engine::current().routines().stopAllOf(*this);
}

}  // namespace platform
