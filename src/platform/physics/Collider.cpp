// Collider registration: part of a body's compound, or an object of its own (scenery, trigger).
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include "platform/core/Entity.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace platform {
using namespace physics_detail;

// Decides, when a collider is enabled, whether it joins a body's compound shape or gets a Bullet
// object of its own. For a body it only marks the shape dirty, and the world has it rebuilt before
// the next step; scenery and triggers build shape and object here and register with the current
// world. Disabling and destruction undo whichever applied, clearing the pointers between collider,
// body and world.
Collider::Collider() = default;
Collider::~Collider() {
    if (world_) world_->removeStandaloneNow(*this);
    if (body_) {
        for (Collider*& c : body_->colliders_)
            if (c == this) c = nullptr;
        body_->shapeDirty_ = true;
    }
}

RigidBody* Collider::attachedRigidbody() const { return entity().getComponentInParent<RigidBody>(); }

void Collider::onEnable() {
    RigidBody* body = isTrigger ? nullptr : attachedRigidbody();
    if (body) {
        body->shapeDirty_ = true;
        return;
    }
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return;
    if (ownObject_ && world_) {  // disabled and enabled again before its removal took effect
        refreshPose();
        return;
    }
    ownShape_ = makeShape(transform().lossyScale());
    if (isTrigger) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        ownObject_ = std::move(ghost);
    } else {
        ownObject_ = std::make_unique<btCollisionObject>();
        ownObject_->setFriction(0.8f);
    }
    ownObject_->setCollisionShape(ownShape_.get());
    ownObject_->setUserPointer(this);
    ownObject_->setUserIndex(PhysicsWorld::kColliderTag);
    refreshPose();
    world->addStandalone(*this);
}

void Collider::onDisable() {
    if (body_) {
        // The slot is nulled, not erased: slot numbers must keep matching the compound's child
        // indices until the shape is rebuilt.
        for (Collider*& c : body_->colliders_)
            if (c == this) c = nullptr;
        body_->shapeDirty_ = true;
        body_ = nullptr;
    } else if (RigidBody* body = isTrigger ? nullptr : attachedRigidbody()) {
        body->shapeDirty_ = true;
    }
    if (world_) world_->removeStandalone(*this);
}

void Collider::onDestroy() {
    if (world_) world_->removeStandaloneNow(*this);
}

void Collider::refreshPose() {
    if (!ownObject_) return;
    const Quat q = transform().rotation();
    // The centre is scaled, then rotated, then moved: a centre of (0, 1, 0) under scale 2 ends up
    // two units along the entity's rotated Y axis.
    const Vec3 p = transform().position() + q * (center * transform().lossyScale());
    ownObject_->setWorldTransform(toBt(p, q));
}

}  // namespace platform
