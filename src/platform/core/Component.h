// Base class of every behaviour attached to an entity. The engine calls the virtual hooks in the
// order documented above the frame loop (Engine.h); components never free other objects.
#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Entity;
class Transform;
class Collider;    // physics
struct Collision;  // physics

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    Entity& entity() const { return *entity_; }
    Transform& transform() const;
    template <class T>
    T* getComponent() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an entity active in the hierarchy, and past onCreate.
    bool isActiveAndEnabled() const { return live_; }

    // Runs `routine` at once up to its first wait; it then resumes from the frame loop. It dies
    // with this component's entity being deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();

    // Hooks. Public so the engine's subsystems and tests can deliver them directly.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onLateFrame() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

private:
    friend class Entity;
    friend class Lifecycle;
    Entity* entity_ = nullptr;
    bool enabled_ = true;   // the component's own switch
    bool created_ = false;  // onCreate has run
    bool started_ = false;  // onStart has run
    bool live_ = false;     // onEnable has run without a matching onDisable
};

}  // namespace platform

#include "platform/core/Entity.h"

namespace platform {
template <class T>
T* Component::getComponent() const {
    return entity_->getComponent<T>();
}
}  // namespace platform
