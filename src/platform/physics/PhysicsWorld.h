// The Bullet world as an engine system. Each fixed step: follow teleports and kinematic bodies,
// solve the wheels and add their forces, take one Bullet step of the fixed size, write poses
// back, then compare this step's contact and trigger pairs with the last step's and deliver
// enter/stay/exit. Callbacks run after the step; bodies they enable or disable join or leave the
// world once delivery is over, never while Bullet is stepping.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace platform {

class Collider;
class DebugDraw;
class RigidBody;
class WheelCollider;

struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;
};

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running engine's world, or null.
    static PhysicsWorld* current();

    void stepPhysics(float dt) override;

    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    // Nearest solid hit along the ray; `ignore` skips one body (a car's own chassis).
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit = nullptr,
                 const RigidBody* ignore = nullptr) const;
    // Colliders that touch the sphere (triggers included), each once.
    std::vector<Collider*> overlapSphere(const Vec3& centre, float radius) const;

    // Lines for the debug view: trigger boxes, wheel rays and this step's contact points.
    void drawDebug(DebugDraw& draw) const;

    std::size_t bodyCount() const { return bodies_.size(); }
    std::uint64_t stepCount() const { return steps_; }
    btDiscreteDynamicsWorld& bullet() { return *world_; }

    // Registration, called by the components.
    // Joining and leaving wait for the end of contact delivery when asked during it.
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void removeBodyNow(RigidBody& body);
    void addStandalone(Collider& collider);
    void removeStandalone(Collider& collider);
    void removeStandaloneNow(Collider& collider);
    static constexpr int kBodyTag = 1, kColliderTag = 2;  // Bullet user index of our objects
    // The collider a Bullet object and child shape index stand for.
    static Collider* colliderOf(const btCollisionObject* object, int childIndex);
    static RigidBody* bodyOf(const btCollisionObject* object);

private:
    struct Impl;
    struct PairState {
        Ref<Collider> a, b;
        Vec3 point{0.f}, normal{0.f};  // normal points from b towards a
        bool trigger = false;
        std::uint32_t order = 0;  // discovery order: callbacks never depend on addresses
    };
    using PairKey = std::pair<const btCollisionObject*, const btCollisionObject*>;

    void prepareStep();
    void collectContacts(std::map<PairKey, PairState>& now);
    void collectTriggers(std::map<PairKey, PairState>& now);
    void deliver(std::map<PairKey, PairState>& now);
    void runDeferred();
    void forgetPairs(const btCollisionObject* object);
    void stopAtWalls(RigidBody& body, const Vec3& from);

    std::unique_ptr<Impl> impl_;
    btDiscreteDynamicsWorld* world_ = nullptr;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> triggers_;
    std::map<PairKey, PairState> pairs_;
    bool delivering_ = false;
    std::vector<std::function<void()>> deferred_;
    std::uint64_t steps_ = 0;
    std::vector<std::pair<RigidBody*, Vec3>> sweeps_;  // fast bodies and where they started
};

// Queries for game code; empty results when there is no physics world.
struct Physics {
    static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit = nullptr);
    static std::vector<Collider*> overlapSphere(const Vec3& centre, float radius);
};

}  // namespace platform
