// Rigid bodies over btRigidBody: a compound of the body's colliders placed about the centre of
// mass, game-engine drag turned into Bullet damping, and pose sync in both directions.
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WheelCollider.h"

namespace platform {
using namespace physics_detail;

namespace {
// Per-step factor 1 / (1 + drag dt) expressed as Bullet's damping, which scales by (1 - d)^dt.
float bulletDamping(float drag) {
    // Drag is meant to scale velocity by 1 / (1 + drag dt) in a step, while Bullet scales by (1 -
    // d)^dt, so d = 1 - (1 + drag dt)^(-1/dt). With drag 1 and dt 0.02, d is about 0.63, and
    // 0.37^0.02 gives back 1 / 1.02. The result depends on the fixed step length at the time of
    // the call.
    const float dt = Clock::fixedDelta();
    if (drag <= 0.f) return 0.f;
    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}
}  // namespace

RigidBody::RigidBody() = default;
RigidBody::~RigidBody() {
    release();
    // Wheels keep a plain pointer to their body, so it is cleared before this object goes away.
    for (WheelCollider* w : wheels_) w->body_ = nullptr;
}

void RigidBody::setMass(float kg) {
    // The floor keeps the mass above zero, because Bullet treats a body of mass zero as static.
    mass_ = std::max(kg, 1e-4f);
    if (body_) applyMassProperties();
}
void RigidBody::setDrag(float d) {
    drag_ = std::max(d, 0.f);
    applyDamping();
}
void RigidBody::setAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.f);
    applyDamping();
}
void RigidBody::setKinematic(bool k) {
    if (k == kinematic_) return;
    kinematic_ = k;
    if (body_ && world_) {
        // Leaving and rejoining makes the world register the body under its new kind. During
        // contact delivery both calls are deferred.
        PhysicsWorld* w = world_;
        w->removeBody(*this);
        w->addBody(*this);
    }
}
void RigidBody::setUseGravity(bool use) {
    useGravity_ = use;
    if (body_ && world_) body_->setGravity(use ? toBt(world_->gravity()) : btVector3(0, 0, 0));
}
void RigidBody::setCanSleep(bool can) {
    canSleep_ = can;
    if (!body_) return;
    if (can)
        body_->forceActivationState(ACTIVE_TAG);
    else
        body_->setActivationState(DISABLE_DEACTIVATION);
}
bool RigidBody::isSleeping() const { return body_ && !body_->isActive(); }
void RigidBody::wakeUp() {
    if (body_) body_->activate(true);
}

// The live value comes from Bullet. The pending one serves only while there is no body: create()
// applies it and release() saves the last velocity back into it.
Vec3 RigidBody::velocity() const { return body_ ? toGlm(body_->getLinearVelocity()) : pendingVelocity_; }
void RigidBody::setVelocity(const Vec3& v) {
    pendingVelocity_ = v;
    if (!body_) return;
    body_->setLinearVelocity(toBt(v));
    // Setting a zero velocity leaves a sleeping body asleep.
    if (glm::dot(v, v) > 0.f) body_->activate(true);
}
Vec3 RigidBody::angularVelocity() const { return body_ ? toGlm(body_->getAngularVelocity()) : pendingAngularVelocity_; }
void RigidBody::setAngularVelocity(const Vec3& w) {
    pendingAngularVelocity_ = w;
    if (!body_) return;
    body_->setAngularVelocity(toBt(w));
    if (glm::dot(w, w) > 0.f) body_->activate(true);
}
Vec3 RigidBody::pointVelocity(const Vec3& p) const {
    if (!body_) return pendingVelocity_;
    // Bullet wants the point as a world-space offset from the centre of mass, then adds angular
    // velocity cross offset to the linear velocity.
    return toGlm(body_->getVelocityInLocalPoint(toBt(p) - body_->getCenterOfMassPosition()));
}

void RigidBody::setCenterOfMass(const Vec3& local) {
    centerOfMass_ = local;
    if (body_) {
        // Child shapes are placed relative to the centre of mass, so moving it shifts all of them.
        rebuildShape();
        pushPose();  // the entity stays put; the body's frame moves to the new centre
    }
}
Vec3 RigidBody::worldCenterOfMass() const {
    if (body_) return toGlm(body_->getCenterOfMassPosition());
    return transform().transformPoint(centerOfMass_);
}

void RigidBody::addForce(const Vec3& f) {
    // A force given while there is no Bullet body is dropped, not kept for later.
    if (!body_ || kinematic_) return;
    body_->applyCentralForce(toBt(f));
    body_->activate(true);
}
void RigidBody::addForceAtPosition(const Vec3& f, const Vec3& p) {
    if (!body_ || kinematic_) return;
    body_->applyForce(toBt(f), toBt(p) - body_->getCenterOfMassPosition());
    body_->activate(true);
}
void RigidBody::addTorque(const Vec3& t) {
    if (!body_ || kinematic_) return;
    body_->applyTorque(toBt(t));
    body_->activate(true);
}
Vec3 RigidBody::pendingForce() const { return body_ ? toGlm(body_->getTotalForce()) : Vec3(0.f); }
Vec3 RigidBody::pendingTorque() const { return body_ ? toGlm(body_->getTotalTorque()) : Vec3(0.f); }

void RigidBody::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->addBody(*this);
}
void RigidBody::onDisable() {
    // This removal may wait for the end of contact delivery, whereas release() takes the body out
    // at once because its memory is about to go.
    if (world_) world_->removeBody(*this);
}
void RigidBody::onDestroy() { release(); }

// Gathers the solid colliders of this entity and its active descendants. A child with its own
// RigidBody ends the descent, so its whole subtree is left out of this compound.
void RigidBody::collect(Entity& e, std::vector<Collider*>& out) {
    if (!e.activeInHierarchy()) return;
    for (Collider* c : e.getComponents<Collider>())
        if (c->enabled() && !c->isTrigger) out.push_back(c);
    for (Entity* child : e.children())
        if (!child->getComponent<RigidBody>()) collect(*child, out);
}

void RigidBody::create(PhysicsWorld& world) {
    world_ = &world;
    compound_ = std::make_unique<btCompoundShape>(false);
    // No motion state is passed, so poses cross only through pushPose() and pullPose().
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    // The tag tells the world that the user pointer is a RigidBody and not a Collider.
    body_->setUserIndex(PhysicsWorld::kBodyTag);
    body_->setFriction(0.6f);
    body_->setRestitution(0.1f);
    // The body starts with zero inertia and an empty compound; this fills in both.
    rebuildShape();
    applyDamping();
    pushPose();
    transform().setDrawnPoseSource(this);
    body_->setLinearVelocity(toBt(pendingVelocity_));
    body_->setAngularVelocity(toBt(pendingAngularVelocity_));
    // A kinematic body is kept awake even when sleeping is allowed.
    if (!canSleep_ || kinematic_) body_->setActivationState(DISABLE_DEACTIVATION);
}

void RigidBody::release() {
    // The world must let go of the body before anything it points to is freed. The steps below
    // check what still exists, so a second call, as from the destructor after onDestroy(), does
    // nothing more to the body.
    if (world_) world_->removeBodyNow(*this);
    if (body_) transform().setDrawnPoseSource(nullptr);
    if (body_) {
        pendingVelocity_ = toGlm(body_->getLinearVelocity());
        pendingAngularVelocity_ = toGlm(body_->getAngularVelocity());
    }
    // Only links that still point here are cleared, since a collider may have been taken over by
    // another body.
    for (Collider* c : colliders_)
        if (c && c->body_ == this) c->body_ = nullptr;
    colliders_.clear();
    // The body goes before the compound, as it holds a plain pointer to that shape.
    body_.reset();
    childShapes_.clear();
    compound_.reset();
}

// Rebuilds the compound from the current hierarchy, then refreshes mass and inertia, which depend
// on the shapes. Poses and scales are read now, so later changes to a collider need another
// rebuild.
void RigidBody::rebuildShape() {
    if (!compound_) return;
    shapeDirty_ = false;
    for (Collider* c : colliders_)
        if (c && c->body_ == this) c->body_ = nullptr;
    colliders_.clear();
    collect(entity(), colliders_);
    while (compound_->getNumChildShapes() > 0) compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
    // The compound points to these shapes without owning them, so they are freed only after it has
    // dropped them.
    childShapes_.clear();
    const Vec3 origin = transform().position();
    const Quat invRot = glm::inverse(transform().rotation());
    // A collider, its entry in childShapes_ and its compound child share one index.
    for (Collider* c : colliders_) {
        c->body_ = this;
        Transform& t = c->transform();
        const Quat rel = glm::normalize(invRot * t.rotation());
        // With the body at x = 10, a collider entity at 12, scale 2, collider centre 1 and centre
        // of mass 0.5, all unrotated, the child lands at 2 + 2 - 0.5 = 3.5.
        const Vec3 relPos = invRot * (t.position() - origin) + rel * (c->center * t.lossyScale()) - centerOfMass_;
        childShapes_.push_back(c->makeShape(t.lossyScale()));
        compound_->addChildShape(toBt(relPos, rel), childShapes_.back().get());
    }
    // Bullet sweeps only convex bodies; the world sweeps this sphere for fast compounds instead.
    sweepRadius_ = 0.f;
    if (compound_->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        compound_->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        // Shorter than half the thinnest side: a 2 x 1 x 4 box gives about 0.4. Zero means there
        // are no shapes to sweep.
        sweepRadius_ = 0.4f * std::min({extent.x(), extent.y(), extent.z()});
    }
    applyMassProperties();
}

void RigidBody::applyMassProperties() {
    if (!body_) return;
    btVector3 inertia(0, 0, 0);
    // Bullet expects mass zero for kinematic bodies; mass_ keeps the real value for switching
    // back.
    const float m = kinematic_ ? 0.f : mass_;
    if (m > 0.f) {
        if (compound_->getNumChildShapes() > 0)
            compound_->calculateLocalInertia(m, inertia);
        else
            inertia = btVector3(1, 1, 1) * (m / 6.f);  // a 1 m cube
    }
    body_->setMassProps(m, inertia);
    body_->updateInertiaTensor();
    // Flags are read after setMassProps, which itself changes the static flag according to the
    // mass.
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    if (world_) body_->setGravity(useGravity_ && !kinematic_ ? toBt(world_->gravity()) : btVector3(0, 0, 0));
}

void RigidBody::applyDamping() {
    if (body_) body_->setDamping(bulletDamping(drag_), bulletDamping(angularDrag_));
}

// Entity to Bullet. The body's origin is its centre of mass, hence the rotated offset; pullPose()
// subtracts the same offset.
void RigidBody::pushPose() {
    if (!body_) return;
    const Vec3 p = transform().position();
    const Quat q = transform().rotation();
    const btTransform t = toBt(p + q * centerOfMass_, q);
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    // Making both remembered poses equal stops drawing from blending across a teleport.
    syncedPosition_ = previousPosition_ = p;
    syncedRotation_ = previousRotation_ = q;
    body_->activate(true);
}

void RigidBody::pullPose() {
    if (!body_) return;
    const btTransform& t = body_->getWorldTransform();
    const Quat q = glm::normalize(toGlm(t.getRotation()));
    transform().setRotation(q);
    transform().setPosition(toGlm(t.getOrigin()) - q * centerOfMass_);
    // Read back from the transform, not from Bullet, because poseMovedOutside() compares exactly
    // and rounding on the way through the transform would look like an outside move.
    syncedPosition_ = transform().position();
    syncedRotation_ = transform().rotation();
}

// Has to run before pullPose() overwrites the synced pose, or there would be nothing left to blend
// from.
void RigidBody::keepPreviousPose() {
    previousPosition_ = syncedPosition_;
    previousRotation_ = syncedRotation_;
}

// Returns the matrix that, applied in front of the simulated pose, gives the blended one. With x
// going from 0 to 1 and a step fraction of 0.25, the body is drawn at 0.25, so the correction is a
// shift of -0.75. A pose changed from outside is drawn as it is.
Mat4 RigidBody::drawnCorrection() const {
    if (!body_ || kinematic_ || poseMovedOutside() || !Engine::exists()) return Mat4(1.f);
    const float alpha = Engine::current().clock().stepFraction();
    const Vec3 p = glm::mix(previousPosition_, syncedPosition_, alpha);
    const Quat q = glm::slerp(previousRotation_, syncedRotation_, alpha);
    const Mat4 drawn = glm::translate(Mat4(1.f), p) * glm::mat4_cast(q);
    const Mat4 simulated = glm::translate(Mat4(1.f), syncedPosition_) * glm::mat4_cast(syncedRotation_);
    return drawn * glm::inverse(simulated);
}

bool RigidBody::poseMovedOutside() const {
    return transform().position() != syncedPosition_ || transform().rotation() != syncedRotation_;
}

}  // namespace platform
