// The Bullet world, the step order and the enter/stay/exit bookkeeping of contacts and triggers.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DebugDraw.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSolver.h"

namespace platform {
using namespace physics_detail;

namespace {
// Collision groups: triggers meet only moving bodies; scenery never meets scenery.
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
// Bullet pairs two objects only when each one's group is in the other's mask, so both sides have
// to agree. Dynamic bodies accept everything, yet a kinematic body and scenery still never pair,
// because neither mask names the other's group. A new group has to be added to the masks on both
// sides.
constexpr int kMaskDynamic = btBroadphaseProxy::AllFilter;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger;
constexpr int kMaskStatic = kGroupDynamic;
constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic;
// The groups a ray may hit; RayQuery tests the proxy's group against this itself.
constexpr int kSolidGroups = kGroupDynamic | kGroupStatic | kGroupKinematic;

// A solid contact counts once its points are this close (Bullet keeps points a little apart too).
constexpr float kContactSlop = 0.005f;

// Told by the no-contact-response flag rather than the filter group, so it works on a bare
// collision object where no broadphase proxy is at hand, as in the contact manifolds.
bool isTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Exact ray against a box of half extents `h` placed at `t`: the entry fraction along
// from->to and the entry face's normal, or false when the ray starts inside or misses.
bool rayBox(const btVector3& from, const btVector3& to, const btTransform& t, const btVector3& h, btScalar& fraction,
            btVector3& normal) {
    // Works in the box's own frame, where each axis becomes a pair of parallel planes. The ray is
    // inside the box only while it is between all three pairs, so `enter` is the latest entry,
    // `leave` the earliest exit, and crossing them means a miss. With h = 1 at the origin and a
    // ray from y = 5 to y = -5, the y planes give 0.6 and 0.4, which are swapped, so the entry is
    // 0.4 (y = 1) with normal +y.
    const btMatrix3x3& basis = t.getBasis();
    const btVector3 o = (from - t.getOrigin()) * basis;  // basis transposed times the vector
    const btVector3 d = (to - from) * basis;
    btScalar enter = 0.f, leave = 1.f;
    int axis = -1;
    btScalar sign = 0.f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of planes would divide by nearly zero. It either stays
        // between them for its whole length, and the axis sets no limit, or it misses the box.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        btScalar a = (-h[i] - o[i]) / d[i], b = (h[i] - o[i]) / d[i];
        // The entry face is the negative one when the ray moves up this axis, hence -1; moving
        // down, the two fractions come out reversed and the entry face is the positive one.
        btScalar s = -1.f;
        if (a > b) {
            std::swap(a, b);
            s = 1.f;
        }
        if (a > enter || axis < 0) {
            if (a > enter) {
                enter = a;
                axis = i;
                sign = s;
            }
        }
        leave = std::min(leave, b);
        if (enter > leave) return false;
    }
    // `enter` begins at 0 and an axis is recorded only for an entry beyond that, so no axis here
    // means that the start point is already within the box.
    if (axis < 0 || enter <= 0.f) return false;  // starts inside
    fraction = enter;
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    normal = basis * n;
    return true;
}

// Nearest solid hit along a ray, skipping triggers and one body. Boxes (alone or in compounds)
// are intersected exactly: Bullet's general ray test is off by millimetres on large boxes, which
// is enough to make a stiff suspension jitter or a wheel miss the ground.
struct RayQuery : btBroadphaseRayCallback {
    // Fills in what Bullet's broadphase needs to walk its tree: inverse direction, signs and ray
    // length. The two ends must differ, since the direction is normalized; PhysicsWorld::raycast
    // turns away zero lengths before it gets here.
    RayQuery(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
        : from_(from), to_(to), ignore_(ignore) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : 1.f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.f;
        }
        m_lambda_max = dir.dot(to - from);
    }
    // Returning true keeps the broadphase going. Proxies arrive in no order of distance, so every
    // candidate is tested and keep() holds on to the nearest.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == ignore_ || isTriggerObject(o) || !(proxy->m_collisionFilterGroup & kSolidGroups)) return true;
        testShape(o, o->getCollisionShape(), o->getWorldTransform(), -1);
        return true;
    }
    // `child` is the index within a compound, or -1 for an object's own shape. Compounds recurse
    // with the child's transform applied, so each box in them gets the exact test; other shapes go
    // through Bullet's single-object ray test.
    void testShape(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& t, int child) {
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btScalar f;
            btVector3 n;
            if (rayBox(from_, to_, t, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), f, n))
                keep(o, child, f, n);
        } else if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                testShape(o, compound->getChildShape(i), t * compound->getChildTransform(i), i);
        } else {
            btCollisionWorld::ClosestRayResultCallback cb(from_, to_);
            cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            btCollisionObjectWrapper wrap(nullptr, shape, o, t, -1, -1);
            btCollisionWorld::rayTestSingleInternal(btTransform(btQuaternion::getIdentity(), from_),
                                                    btTransform(btQuaternion::getIdentity(), to_), &wrap, cb);
            if (cb.hasHit()) keep(o, child, cb.m_closestHitFraction, cb.m_hitNormalWorld);
        }
    }
    // Fractions run along the same from-to segment for every shape, so they compare directly. On a
    // tie the earlier hit stays. A shape outside a compound is stored as child 0, which colliderOf
    // takes as the body's first collider.
    void keep(const btCollisionObject* o, int child, btScalar f, const btVector3& n) {
        if (hit && f >= fraction) return;
        hit = o;
        childIndex = child < 0 ? 0 : child;
        fraction = f;
        normal = n;
    }
    btVector3 from_, to_;
    const btCollisionObject* ignore_;
    const btCollisionObject* hit = nullptr;
    int childIndex = 0;
    btScalar fraction = 1.f;
    btVector3 normal{0, 1, 0};
};

// Solid hits of a swept sphere, skipping triggers and the swept body itself.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), self_(self) {
        // Queries as a dynamic body would, but only against static and kinematic objects, so a
        // fast body is not held back by other dynamic ones; those are left to the ordinary
        // contacts.
        m_collisionFilterGroup = kGroupDynamic;
        m_collisionFilterMask = kGroupStatic | kGroupKinematic;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_ || isTriggerObject(o)) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self_;
};

// Gathers the colliders that touch a probe object. The filters are wide open so that triggers are
// reported too, and `found` is searched before each insert because one collider can yield several
// contact points.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(const btCollisionObject* self) : self_(self) {
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() >= 0.f) return 0;
        // Bullet may hand over the pair in either order, so the probe's side is worked out for
        // each point; the child index must come from the other object's side.
        const bool firstIsSelf = w0->getCollisionObject() == self_;
        const btCollisionObject* other = firstIsSelf ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::colliderOf(other, firstIsSelf ? index1 : index0);
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    const btCollisionObject* self_;
    std::vector<Collider*> found;
};

// Calls `fn` on the enabled components of the collider's entity and then of its body's entity,
// once only when they are the same. The loop goes by index and reads the size again each time,
// because a callback may add components and make iterators invalid.
template <class Fn>
void forTargets(Collider& side, Fn&& fn) {
    Entity& own = side.entity();
    RigidBody* body = side.attachedRigidbody();
    Entity* bodyEntity = body ? &body->entity() : nullptr;
    auto each = [&](Entity& e) {
        for (std::size_t i = 0; i < e.components().size(); ++i) {
            Component& c = *e.components()[i];
            if (c.isActiveAndEnabled()) fn(c);
        }
    };
    each(own);
    if (bodyEntity && bodyEntity != &own) each(*bodyEntity);
}
// Bullet's contact pools are made for 4096 touching pairs, 3.5 MB that are all touched at start;
// a level touches a handful at a time, and pairs past the pool are allocated one by one.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}
}  // namespace

// Member order matters: the world holds pointers to the dispatcher, broadphase, solver and
// configuration, so it is declared after them, which builds it later and destroys it first.
// `manifolds` is a scratch array that collectTriggers reuses to avoid allocating for each pair.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btGhostPairCallback ghostCallback;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btAlignedObjectArray<btPersistentManifold*> manifolds;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    world_ = &impl_->world;
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Without this callback Bullet does not fill the ghost objects' own pair caches, and
    // collectTriggers would find no pairs.
    impl_->broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&impl_->ghostCallback);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave first (scenes unload before systems); detach any left behind.
    for (RigidBody* b : std::vector<RigidBody*>(bodies_)) removeBodyNow(*b);
    // Goes from the end because each removal shrinks the array. Clearing the collider's `world_`
    // makes a later removeStandaloneNow return at its first test instead of reaching into a world
    // that is gone.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* o = world_->getCollisionObjectArray()[i];
        if (o->getUserIndex() == kColliderTag) static_cast<Collider*>(o->getUserPointer())->world_ = nullptr;
        world_->removeCollisionObject(o);
    }
}

PhysicsWorld* PhysicsWorld::current() { return Engine::exists() ? Engine::current().system<PhysicsWorld>() : nullptr; }

Vec3 PhysicsWorld::gravity() const { return toGlm(world_->getGravity()); }
// Bullet keeps gravity per body and passes a new world value only to bodies that are awake, so
// each body's own setting is applied again here.
void PhysicsWorld::setGravity(const Vec3& g) {
    world_->setGravity(toBt(g));
    for (RigidBody* b : bodies_) b->setUseGravity(b->useGravity());
}

// During delivery the request is queued and checked again when it runs, since a later callback may
// have destroyed or disabled the body, or it may have joined already. Otherwise create() has to
// come before addRigidBody, which needs the Bullet body.
void PhysicsWorld::addBody(RigidBody& body) {
    if (delivering_) {
        deferred_.push_back([this, ref = Ref<RigidBody>(body)] {
            if (ref && ref->isActiveAndEnabled() && !ref->world_) addBody(*ref);
        });
        return;
    }
    if (body.world_) return;
    body.create(*this);
    const bool kinematic = body.isKinematic();
    // Group and mask are handed over on joining, so the body's kinematic state at this moment
    // decides what it can meet.
    world_->addRigidBody(body.body_.get(), kinematic ? kGroupKinematic : kGroupDynamic,
                         kinematic ? kMaskKinematic : kMaskDynamic);
    body.applyMassProperties();
    bodies_.push_back(&body);
}

// The queued removal goes ahead only if the body is still disabled, so one that is switched off
// and on again within the same delivery stays in the world and keeps its pairs.
void PhysicsWorld::removeBody(RigidBody& body) {
    if (delivering_) {
        deferred_.push_back([this, ref = Ref<RigidBody>(body)] {
            if (ref && !ref->isActiveAndEnabled()) removeBodyNow(*ref);
        });
        return;
    }
    removeBodyNow(body);
}

void PhysicsWorld::removeBodyNow(RigidBody& body) {
    // A body that is not in the list is ignored, which makes a second removal a no-op. The pairs
    // are forgotten and Bullet lets go of the object before release(), because both steps need its
    // pointer.
    auto it = std::find(bodies_.begin(), bodies_.end(), &body);
    if (it == bodies_.end()) return;
    bodies_.erase(it);
    forgetPairs(body.body_.get());
    world_->removeRigidBody(body.body_.get());
    body.world_ = nullptr;
    body.release();
}

// The collider must already have its `ownObject_`. For a trigger that object has to be a
// btPairCachingGhostObject, since collectTriggers casts it to one without a check.
void PhysicsWorld::addStandalone(Collider& c) {
    if (delivering_) {
        deferred_.push_back([this, ref = Ref<Collider>(c)] {
            if (ref && ref->isActiveAndEnabled() && ref->ownObject_ && !ref->world_) addStandalone(*ref);
        });
        return;
    }
    if (c.world_) return;
    c.world_ = this;
    if (c.isTrigger) {
        world_->addCollisionObject(c.ownObject_.get(), kGroupTrigger, kMaskTrigger);
        triggers_.push_back(&c);
    } else {
        world_->addCollisionObject(c.ownObject_.get(), kGroupStatic, kMaskStatic);
    }
}

void PhysicsWorld::removeStandalone(Collider& c) {
    if (delivering_) {
        deferred_.push_back([this, ref = Ref<Collider>(c)] {
            if (ref && !ref->isActiveAndEnabled()) removeStandaloneNow(*ref);
        });
        return;
    }
    removeStandaloneNow(c);
}

void PhysicsWorld::removeStandaloneNow(Collider& c) {
    if (c.world_ != this || !c.ownObject_) return;
    forgetPairs(c.ownObject_.get());
    world_->removeCollisionObject(c.ownObject_.get());
    // Does nothing for a static collider, which was never listed. The object is reset before the
    // shape because it points to the shape.
    std::erase(triggers_, &c);
    c.world_ = nullptr;
    c.ownObject_.reset();
    c.ownShape_.reset();
}

// A removed object's pairs end silently: nothing is told about an object that left the world.
void PhysicsWorld::forgetPairs(const btCollisionObject* o) {
    // Keys are raw addresses. If they stayed behind, a new object allocated at the same address
    // could match an old key and get a stay instead of its enter.
    std::erase_if(pairs_, [o](const auto& kv) { return kv.first.first == o || kv.first.second == o; });
}

// For a body the child index selects from colliders(), so that list has to keep the order of the
// compound's children. An index out of range, or one whose slot is null, falls back to the first
// collider that is left. Objects with neither tag give null.
Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderTag) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyTag) {
        const auto& cs = static_cast<RigidBody*>(o->getUserPointer())->colliders();
        if (childIndex >= 0 && std::size_t(childIndex) < cs.size() && cs[std::size_t(childIndex)])
            return cs[std::size_t(childIndex)];
        for (Collider* c : cs)
            if (c) return c;
    }
    return nullptr;
}

RigidBody* PhysicsWorld::bodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kBodyTag ? static_cast<RigidBody*>(o->getUserPointer()) : nullptr;
}

// Brings Bullet up to date with the entities before anything is solved. A rebuilt shape wakes its
// body and refreshes its bounds, or the broadphase would go on pairing it by the old size. Dynamic
// poses are pushed only when moved from outside, since otherwise Bullet owns them.
void PhysicsWorld::prepareStep() {
    for (RigidBody* b : bodies_) {
        if (b->shapeDirty_) {
            b->rebuildShape();
            b->body_->activate(true);
            world_->updateSingleAabb(b->body_.get());
        }
        if (b->isKinematic() || b->poseMovedOutside()) b->pushPose();
    }
    for (Collider* t : triggers_) t->refreshPose();
}

void PhysicsWorld::stepPhysics(float dt) {
    prepareStep();
    for (RigidBody* b : bodies_) b->keepPreviousPose();
    for (RigidBody* b : bodies_)
        if (!b->wheels_.empty()) WheelSolver::step(*b, *this, dt);
    // Picks the bodies that could jump over a wall within one step and records where they start.
    // With a radius of 0.3 and dt = 0.02, 20 m/s travels 0.4 and is swept, while 10 m/s travels
    // 0.2 and is left to normal contacts. A radius of zero or less opts a body out.
    sweeps_.clear();
    for (RigidBody* b : bodies_) {
        const btRigidBody* rb = b->body_.get();
        if (b->isKinematic() || b->sweepRadius_ <= 0.f || !rb->isActive()) continue;
        const float travel = rb->getLinearVelocity().length() * dt;
        if (travel > b->sweepRadius_) sweeps_.push_back({b, toGlm(rb->getCenterOfMassPosition())});
    }
    // With zero substeps Bullet advances by exactly dt once, instead of gathering time and
    // splitting it into its own fixed steps.
    world_->stepSimulation(dt, 0);
    ++steps_;
    // Has to run before the poses are pulled and the pairs collected, so that callbacks see the
    // body at the wall and not beyond it.
    for (const auto& [b, from] : sweeps_) stopAtWalls(*b, from);
    for (RigidBody* b : bodies_)
        if (!b->isKinematic() && b->body_->isActive()) b->pullPose();

    std::map<PairKey, PairState> now;
    // Contacts go first because `order` is the map's size at insertion; solid contacts are
    // therefore delivered ahead of triggers.
    collectContacts(now);
    collectTriggers(now);
    deliver(now);
}

// Pulls a fast body back to where its sweep sphere first met static scenery and takes away the
// velocity that drove it in; the next step's contacts take over from there.
void PhysicsWorld::stopAtWalls(RigidBody& b, const Vec3& from) {
    btRigidBody* rb = b.body_.get();
    const btVector3 start = toBt(from), end = rb->getCenterOfMassPosition();
    // The length is squared, so this skips moves under a tenth of a millimetre, which have no
    // usable sweep direction.
    if ((end - start).length2() < 1e-8f) return;
    btSphereShape sphere(b.sweepRadius_);
    SweepCallback cb(start, end, rb);
    const btQuaternion q = rb->getOrientation();
    world_->convexSweepTest(&sphere, btTransform(q, start), btTransform(q, end), cb);
    if (!cb.hasHit()) return;
    btTransform t = rb->getWorldTransform();
    t.setOrigin(start.lerp(end, cb.m_closestHitFraction));
    // The interpolation transform is set as well, because Bullet derives motion-state poses from
    // it and would otherwise still use the place beyond the wall.
    rb->setWorldTransform(t);
    rb->setInterpolationWorldTransform(t);
    const btVector3 n = cb.m_hitNormalWorld.normalized();
    const btVector3 v = rb->getLinearVelocity();
    // The normal faces away from the wall, so a negative dot product means moving into it. Only
    // that part is removed: v = (10, 0, -3) with n = (0, 0, 1) gives -3 and leaves (10, 0, 0), so
    // the body slides on along the wall.
    const btScalar into = v.dot(n);
    if (into < 0.f) rb->setLinearVelocity(v - n * into);
    b.pullPose();
}

void PhysicsWorld::collectContacts(std::map<PairKey, PairState>& now) {
    btDispatcher& d = *world_->getDispatcher();
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (isTriggerObject(o0) || isTriggerObject(o1)) continue;
        // One point stands for the whole manifold: the deepest within the slop. Distances of
        // 0.004, -0.002 and 0.02 select -0.002; if all were 0.02, the pair would not count as
        // touching.
        int best = -1;
        for (int p = 0; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() < kContactSlop &&
                (best < 0 || m->getContactPoint(p).getDistance() < m->getContactPoint(best).getDistance()))
                best = p;
        if (best < 0) continue;
        const btManifoldPoint& cp = m->getContactPoint(best);
        Collider* c0 = colliderOf(o0, cp.m_index0);
        Collider* c1 = colliderOf(o1, cp.m_index1);
        if (!c0 || !c1) continue;
        // Bullet may list the same two objects either way round from step to step. Putting the
        // lower address first gives a steady key, so a lasting contact stays a stay; colliders and
        // normal are swapped along with it to keep the normal pointing from b to a.
        const bool swap = o1 < o0;
        PairState s;
        s.a = swap ? c1 : c0;
        s.b = swap ? c0 : c1;
        s.point = toGlm((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from body1 towards body0.
        s.normal = toGlm(cp.m_normalWorldOnB) * (swap ? -1.f : 1.f);
        s.order = std::uint32_t(now.size());
        // emplace keeps the first entry, so a pair with several manifolds is still reported once.
        now.emplace(swap ? PairKey{o1, o0} : PairKey{o0, o1}, s);
    }
}

void PhysicsWorld::collectTriggers(std::map<PairKey, PairState>& now) {
    auto& manifolds = impl_->manifolds;
    for (Collider* t : triggers_) {
        auto* ghost = static_cast<btPairCachingGhostObject*>(t->ownObject_.get());
        btHashedOverlappingPairCache* cache = ghost->getOverlappingPairCache();
        const RigidBody* ownBody = t->entity().getComponentInParent<RigidBody>();
        // The ghost's cache is separate from the world's, so stepSimulation does not create
        // contact algorithms for its pairs; they have to be dispatched here before any manifold
        // can be read.
        impl_->dispatcher.dispatchAllCollisionPairs(cache, world_->getDispatchInfo(), &impl_->dispatcher);
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            const btBroadphasePair& pair = pairs[i];
            if (!pair.m_algorithm) continue;
            const auto* p0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* p1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            const btCollisionObject* other = p0 == ghost ? p1 : p0;
            if (isTriggerObject(other)) continue;
            // A trigger mounted on a body would otherwise report that same body on every step.
            if (ownBody && ownBody->bullet() == other) continue;
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            int childIndex = -1;
            Vec3 point{0.f};
            for (int m = 0; m < manifolds.size() && childIndex < 0; ++m) {
                const btPersistentManifold* man = manifolds[m];
                const bool ghostIs0 = man->getBody0() == ghost;
                for (int p = 0; p < man->getNumContacts(); ++p) {
                    const btManifoldPoint& cp = man->getContactPoint(p);
                    // The cache lists pairs whose bounding boxes overlap, which is not yet a
                    // touch. A trigger needs real penetration, without the slop that solid
                    // contacts get.
                    if (cp.getDistance() < 0.f) {
                        childIndex = ghostIs0 ? cp.m_index1 : cp.m_index0;
                        point = toGlm(ghostIs0 ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
                        break;
                    }
                }
            }
            if (childIndex < 0) continue;
            Collider* oc = colliderOf(other, childIndex);
            if (!oc) continue;
            const btCollisionObject* g = ghost;
            // Same key rule as for solid contacts, but a trigger pair has no normal to turn.
            const bool swap = other < g;
            PairState s;
            s.a = swap ? oc : t;
            s.b = swap ? t : oc;
            s.point = point;
            s.trigger = true;
            s.order = std::uint32_t(now.size());
            now.emplace(swap ? PairKey{other, g} : PairKey{g, other}, s);
        }
    }
}

void PhysicsWorld::deliver(std::map<PairKey, PairState>& now) {
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        PairState pair;
    };
    std::vector<Event> events;
    // A pair in both maps is a stay, one only in `now` an enter, one only in `pairs_` an exit.
    // Exits carry the state stored last step, so their point and normal are from the last time the
    // two touched.
    for (auto& [key, s] : now) events.push_back({pairs_.count(key) ? Kind::Stay : Kind::Enter, s});
    for (auto& [key, s] : pairs_)
        if (!now.count(key)) events.push_back({Kind::Exit, s});
    // Stored before the callbacks run, so that removals carried out afterwards by runDeferred
    // strike their pairs from the new map. The events hold copies and do not depend on it.
    pairs_ = std::move(now);
    if (events.empty()) return;
    // Enters and stays come before exits, and discovery order decides within each group, since the
    // maps themselves are sorted by address.
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        const bool xe = x.kind == Kind::Exit, ye = y.kind == Kind::Exit;
        return xe != ye ? ye : x.pair.order < y.pair.order;
    });

    delivering_ = true;
    for (const Event& e : events) {
        // The references are looked up for each event because an earlier callback may have
        // destroyed a collider, and once more before the second side is called, as the first
        // side's callbacks can do the same.
        Collider* a = e.pair.a.get();
        Collider* b = e.pair.b.get();
        if (!a || !b) continue;
        if (e.pair.trigger) {
            auto call = [&](Collider& side, Collider& other) {
                forTargets(side, [&](Component& c) {
                    if (e.kind == Kind::Enter)
                        c.onTriggerEnter(other);
                    else if (e.kind == Kind::Stay)
                        c.onTriggerStay(other);
                    else
                        c.onTriggerExit(other);
                });
            };
            call(*a, *b);
            if (e.pair.a && e.pair.b) call(*b, *a);
            continue;
        }
        auto call = [&](Collider& side, Collider& other, const Vec3& normal) {
            Collision col;
            col.collider = &other;
            col.rigidbody = other.attachedRigidbody();
            col.point = e.pair.point;
            col.normal = normal;
            RigidBody* own = side.attachedRigidbody();
            const Vec3 vs = own && own->bullet() ? own->pointVelocity(col.point) : Vec3(0.f);
            const Vec3 vo =
                col.rigidbody && col.rigidbody->bullet() ? col.rigidbody->pointVelocity(col.point) : Vec3(0.f);
            // Velocity of the receiving side as seen from the other, at the contact point. A car
            // at (10, 0, 0) against scenery gets (10, 0, 0), and the scenery's components get
            // (-10, 0, 0). A side without a Bullet body counts as standing still.
            col.relativeVelocity = vs - vo;
            forTargets(side, [&](Component& c) {
                if (e.kind == Kind::Enter)
                    c.onCollisionEnter(col);
                else if (e.kind == Kind::Stay)
                    c.onCollisionStay(col);
                else
                    c.onCollisionExit(col);
            });
        };
        // The stored normal points towards a, so negating it for b means each side receives a
        // normal that points at itself.
        call(*a, *b, e.pair.normal);
        if (e.pair.a && e.pair.b) call(*b, *a, -e.pair.normal);
    }
    // Must be cleared before the queue runs: the queued calls would otherwise queue themselves
    // again and runDeferred would not end.
    delivering_ = false;
    runDeferred();
}

void PhysicsWorld::runDeferred() {
    while (!deferred_.empty()) {
        // The list is moved out first, so work that queues more does not disturb the loop over it;
        // the outer loop then picks up the additions.
        auto work = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : work) fn();
    }
}

// The direction may have any length but zero, as it is normalized here; distances stay in world
// units, so a fraction of 0.25 with maxDistance 20 gives 5. `hit` is written only on success, and
// a box that contains the origin is not reported.
bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                           const RigidBody* ignore) const {
    const float len = glm::length(direction);
    if (len < 1e-6f || maxDistance <= 0.f) return false;
    const Vec3 dir = direction / len;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    RayQuery q(from, to, ignore ? ignore->bullet() : nullptr);
    world_->getBroadphase()->rayTest(from, to, q);
    if (!q.hit) return false;
    if (hit) {
        hit->point = toGlm(from.lerp(to, q.fraction));
        hit->normal = glm::normalize(toGlm(q.normal));
        hit->distance = q.fraction * maxDistance;
        hit->collider = colliderOf(q.hit, q.childIndex);
        hit->rigidbody = bodyOf(q.hit);
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& centre, float radius) const {
    btSphereShape sphere(radius);
    // The probe is a temporary on the stack that is tested against the world without joining it,
    // so it leaves no pairs behind.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    OverlapCallback cb(&probe);
    world_->contactTest(&probe, cb);
    return cb.found;
}

void PhysicsWorld::drawDebug(DebugDraw& draw) const {
    const Color triggerColor{0.2f, 0.9f, 0.3f, 1.f}, rayColor{0.2f, 0.6f, 1.f, 1.f}, contactColor{1.f, 0.2f, 0.2f, 1.f};
    // Draws the box given by the half extents, whatever the trigger's real shape. The bits of i
    // choose the corner's signs, so 5 is +x, -y, +z. Joining each corner to those with one more
    // bit set draws the 12 edges once each.
    for (const Collider* t : triggers_) {
        const Vec3 h = t->halfExtents() * t->transform().lossyScale();
        const Quat q = t->transform().rotation();
        const Vec3 c = t->transform().position() + q * (t->center * t->transform().lossyScale());
        Vec3 corner[8];
        for (int i = 0; i < 8; ++i)
            corner[i] = c + q * Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        for (int i = 0; i < 8; ++i)
            for (int bit = 1; bit < 8; bit <<= 1)
                if (!(i & bit)) draw.line(corner[i], corner[i | bit], triggerColor);
    }
    for (const RigidBody* b : bodies_)
        for (const WheelCollider* w : b->wheels()) {
            const Vec3 top = w->mountPoint();
            // Reaches from the mount to the bottom of the tyre at full droop: suspension travel
            // plus wheel radius.
            const Vec3 down = -b->transform().up() * (w->suspensionDistance + w->radius);
            draw.line(top, top + down, rayColor);
        }
    for (const auto& [key, s] : pairs_)
        if (!s.trigger) draw.line(s.point, s.point + s.normal * 0.5f, contactColor);
}

// Passes no body to ignore, so a ray that starts outside the caller's own collider can hit it.
bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w && w->raycast(origin, direction, maxDistance, hit);
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& centre, float radius) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->overlapSphere(centre, radius) : std::vector<Collider*>{};
}

}  // namespace platform
