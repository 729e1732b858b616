// Base of the box, sphere, capsule and mesh colliders. A solid collider under a RigidBody becomes
// one child of that body's compound shape; without a body it is static scenery. A trigger never
// pushes: it is a ghost volume that only reports overlaps. Colliders never own their body.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace platform {

class RigidBody;
class PhysicsWorld;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    // Offset of the shape from the entity's origin, in the entity's space.
    Vec3 center{0.f};

    // The body this collider is part of (the nearest one up the hierarchy), or null for scenery.
    RigidBody* attachedRigidbody() const;

    // Static scenery is placed once, when enabled; call this after moving it.
    void refreshPose();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // A new Bullet shape for this collider at the given world scale.
    virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const = 0;
    // A loose radius around `center` (entity space, unscaled), for debug views and sanity checks.
    virtual Vec3 halfExtents() const = 0;

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    // Scenery or trigger object of its own (absent when part of a body).
    std::unique_ptr<btCollisionShape> ownShape_;
    std::unique_ptr<btCollisionObject> ownObject_;
    RigidBody* body_ = nullptr;  // set while part of a body's compound
    PhysicsWorld* world_ = nullptr;
};

// One side's view of a solid contact: everything refers to the *other* object.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    RigidBody* rigidbody = nullptr;  // the other collider's body; null for scenery
    Vec3 point{0.f};                 // a contact point, world space
    Vec3 normal{0.f};                // world space, pointing from the other object towards this one
    Vec3 relativeVelocity{0.f};      // this side's point velocity minus the other's, at `point`
    // The other collider's entity.
    Entity& entity() const { return collider->entity(); }
};

}  // namespace platform
