// A simulated body. Its colliders (on its entity and on children without a body of their own)
// form one compound shape. It joins the world when enabled and leaves when disabled; setting the
// entity's transform teleports it at the next step. Drag follows the usual game-engine meaning:
// each second the velocity is divided by (1 + drag).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace platform {

class Collider;
class PhysicsWorld;
class WheelCollider;

class RigidBody : public Component, public DrawnPoseSource {
public:
    RigidBody();
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float kg);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool isKinematic() const { return kinematic_; }
    // A kinematic body follows its entity's transform and pushes others without being pushed.
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // A body that may fall asleep when it comes to rest (parked cars); wheeled cars never do.
    bool canSleep() const { return canSleep_; }
    void setCanSleep(bool can);
    bool isSleeping() const;
    void wakeUp();

    // World-space velocity of the centre of mass, metres per second.
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    // World-space angular velocity, radians per second.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    // Velocity of a world point moving with the body.
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    // Centre of mass in the entity's space.
    const Vec3& centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const Vec3& local);
    Vec3 worldCenterOfMass() const;

    // Forces last until the end of the next physics step.
    void addForce(const Vec3& worldForce);
    void addForceAtPosition(const Vec3& worldForce, const Vec3& worldPoint);
    void addTorque(const Vec3& worldTorque);
    // Sums of the forces and torques (about the centre of mass) added for the next step.
    Vec3 pendingForce() const;
    Vec3 pendingTorque() const;

    const std::vector<Collider*>& colliders() const { return colliders_; }
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    btRigidBody* bullet() const { return body_.get(); }

    // Drawn between the poses of the last two steps by the clock's leftover fraction of a step,
    // so motion is smooth at any frame rate; none while kinematic or just moved by hand.
    Mat4 drawnCorrection() const override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class WheelCollider;

    void create(PhysicsWorld& world);
    void release();
    void rebuildShape();
    void applyMassProperties();
    void applyDamping();
    // Pushes the entity's pose into Bullet (enable, teleport, kinematic follow).
    void pushPose();
    // Writes Bullet's pose back to the entity and remembers it, so teleports can be spotted.
    void pullPose();
    bool poseMovedOutside() const;
    // Called before each step: the pose it starts from is the one drawn at its beginning.
    void keepPreviousPose();
    void collect(Entity& e, std::vector<Collider*>& out);

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool canSleep_ = true;
    Vec3 centerOfMass_{0.f};
    Vec3 pendingVelocity_{0.f};
    Vec3 pendingAngularVelocity_{0.f};

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> colliders_;  // compound children in order
    std::vector<WheelCollider*> wheels_;
    bool shapeDirty_ = false;
    float sweepRadius_ = 0.f;  // moving further than this in a step sweeps for walls
    Vec3 syncedPosition_{0.f};
    Quat syncedRotation_{1.f, 0.f, 0.f, 0.f};
    // The synced pose before the last step, for drawing in between.
    Vec3 previousPosition_{0.f};
    Quat previousRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace platform
