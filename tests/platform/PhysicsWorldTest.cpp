// The physics world: bodies at rest, teleports, compounds, contact and trigger enter/stay/exit
// delivered to both sides, queries, and changes made from callbacks.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/DebugDraw.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

// Writes down every contact and trigger callback its entity receives.
class Recorder : public Component {
public:
    std::vector<std::string> log;
    // Holds the normal of the latest enter; stays do not update it.
    Vec3 lastNormal{0.f};
    void onCollisionEnter(const Collision& c) override {
        log.push_back("enter " + c.entity().name());
        lastNormal = c.normal;
    }
    // Only callbacks that carry a collider are counted, so a stay without one would show up as a
    // missing count.
    void onCollisionStay(const Collision& c) override { stays += c.collider ? 1 : 0; }
    void onCollisionExit(const Collision& c) override { log.push_back("exit " + c.entity().name()); }
    // The name is that of the entity holding the other collider. For a compound body this can be a
    // child, not the entity with the RigidBody.
    void onTriggerEnter(Collider& other) override { log.push_back("tenter " + other.entity().name()); }
    void onTriggerStay(Collider&) override { ++triggerStays; }
    void onTriggerExit(Collider& other) override { log.push_back("texit " + other.entity().name()); }
    int stays = 0;
    int triggerStays = 0;
};

// Deactivates another entity when its own entity enters a trigger.
class Deactivator : public Component {
public:
    Entity* victim = nullptr;
    // The victim is switched off while the world is still delivering callbacks; in the test it is
    // the very body that entered.
    void onTriggerEnter(Collider&) override {
        if (victim) victim->setActive(false);
    }
};

// Switches other entities off and on again from inside a callback.
class Toggler : public Component {
public:
    std::vector<Entity*> victims;
    int runs = 0;
    // The net state is unchanged, but the world receives a removal and an addition for the same
    // object within one delivery. The run count shows whether that makes the trigger fire again.
    void onTriggerEnter(Collider&) override {
        ++runs;
        for (Entity* v : victims) {
            v->setActive(false);
            v->setActive(true);
        }
    }
};

class PhysicsWorldTest : public testing_support::EngineFixture {
protected:
    PhysicsWorldTest() : world(engine.addSystem<PhysicsWorld>()) {}
    PhysicsWorld& world;

    // Centred at -0.5 with a height of 1, the box has its top face at y = 0, so resting heights in
    // the tests are simply half the object's height.
    static Entity& ground(Scene& s) {
        Entity& g = s.createEntity("Ground");
        g.transform().setPosition({0.f, -0.5f, 0.f});
        g.addComponent<BoxCollider>(Vec3(100.f, 1.f, 100.f));
        return g;
    }
    // A one metre cube, so it rests on the ground with its centre at 0.5.
    static Entity& box(Scene& s, const std::string& name, Vec3 at, float mass = 10.f) {
        Entity& e = s.createEntity(name);
        e.transform().setPosition(at);
        e.addComponent<RigidBody>().setMass(mass);
        e.addComponent<BoxCollider>(Vec3(1.f));
        return e;
    }
    // There is no RigidBody here, so the trigger stays where it is put and does not add to the
    // world's body count.
    static Entity& trigger(Scene& s, const std::string& name, Vec3 at, Vec3 size) {
        Entity& e = s.createEntity(name);
        e.transform().setPosition(at);
        e.addComponent<BoxCollider>(size).isTrigger = true;
        return e;
    }
};

TEST_F(PhysicsWorldTest, BoxFallsAndRestsOnTheGround) {
    Entity* crate = nullptr;
    loadScene("t", [&](Scene& s) {
        ground(s);
        crate = &box(s, "Crate", {0.f, 3.f, 0.f});
    });
    runSeconds(3.0);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(crate->getComponent<RigidBody>()->velocity()), 0.05f);
}

// A unit cube as a triangle mesh, origin at its centre.
CollisionMeshHandle cubeMesh() {
    auto m = std::make_shared<CollisionMesh>();
    // The bits of i pick the signs: 1 for x, 2 for y, 4 for z. Corner 5 is 4 + 1, so it lies at
    // (0.5, -0.5, 0.5). The face table below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        m->positions.push_back(Vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
    // All six faces turn the same way. For the first, at z = -0.5, the cross product of the edges
    // 0 to 1 and 0 to 3 points along +z, into the cube, and the others point inwards too. A face
    // added in the other order would break that.
    const std::uint32_t quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    // Each quad is split along its first diagonal into two triangles, giving 12 triangles and 36
    // indices.
    for (auto& q : quads) m->indices.insert(m->indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    return m;
}

TEST_F(PhysicsWorldTest, EveryShapeRestsAtItsSizeOnBoxAndMeshGround) {
    struct Case {
        const char* what;
        std::function<void(Entity&)> add;
        // The expected height of the entity's origin, half the shape's full height when the
        // ground's top is at 0.
        float restY;
    };
    const Case cases[] = {
        {"sphere", [](Entity& e) { e.addComponent<SphereCollider>(0.5f); }, 0.5f},
        {"capsule",
         [](Entity& e) {
             // The height of 2 includes the round ends, hence a rest height of 1. If the caps came
             // on top, it would rest at 1 + 0.3 = 1.3.
             auto& c = e.addComponent<CapsuleCollider>();
             c.radius = 0.3f;
             c.height = 2.f;
         },
         1.f},
        {"scaled box",
         [](Entity& e) {
             // The collider's size is given before scaling: a unit box at scale 2 is two metres
             // high and rests at 1.
             e.transform().setLocalScale(Vec3(2.f));
             e.addComponent<BoxCollider>(Vec3(1.f));
         },
         1.f},
        {"mesh hull on a body", [](Entity& e) { e.addComponent<MeshCollider>(cubeMesh()); }, 0.5f},
    };
    for (bool meshGround : {false, true})
        for (const Case& c : cases) {
            Entity* thing = nullptr;
            loadScene("t", [&](Scene& s) {
                if (meshGround) {
                    Entity& g = s.createEntity("Ground");
                    // The cube scaled by 10 reaches from -10 to 0, so its top is level with the
                    // box ground and the same rest heights hold for both.
                    g.transform().setPosition({0.f, -5.f, 0.f});
                    g.transform().setLocalScale(Vec3(10.f));
                    g.addComponent<MeshCollider>(cubeMesh());
                } else {
                    ground(s);
                }
                thing = &s.createEntity("Thing");
                thing->transform().setPosition({0.f, 2.f, 0.f});
                // The collider goes on before the body, the reverse of box(), so the body has to
                // pick up a shape that is already there.
                c.add(*thing);
                auto& rb = thing->addComponent<RigidBody>();
                rb.setMass(5.f);
                // Strong angular drag slows rocking and rolling, which matters for the capsule
                // standing on its round end.
                rb.setAngularDrag(5.f);
            });
            runSeconds(2.0);
            EXPECT_NEAR(thing->transform().position().y, c.restY, 0.03f)
                << c.what << (meshGround ? " on mesh" : " on box");
        }
}

TEST_F(PhysicsWorldTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
    Entity *pusher = nullptr, *crate = nullptr;
    loadScene("t", [&](Scene& s) {
        ground(s);
        pusher = &box(s, "Pusher", {-3.f, 0.5f, 0.f});
        // A kinematic body is moved by its transform alone, so the loop below drives it and the
        // solver must leave it be.
        pusher->getComponent<RigidBody>()->setKinematic(true);
        crate = &box(s, "Crate", {0.f, 0.5f, 0.f});
    });
    for (int i = 0; i < 120; ++i) {
        // 120 moves of 0.05 add up to 6, which takes the pusher from -3 to 3.
        pusher->transform().translate({0.05f, 0.f, 0.f});
        runFrames(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 3.f, 1e-4f) << "gravity and contacts do not move it";
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-4f);
    // With the pusher's centre at 3 its front face is at 3.5, and a crate touching it has its
    // centre near 4. The limit of 3.4 leaves slack and still rules out a crate left behind or
    // passed through.
    EXPECT_GT(crate->transform().position().x, 3.4f) << "pushed ahead of the kinematic body";
}

TEST_F(PhysicsWorldTest, ContactEnterStayExitReachBothSidesOnce) {
    Entity *crate = nullptr, *floor = nullptr;
    Recorder *crateLog = nullptr, *floorLog = nullptr;
    loadScene("t", [&](Scene& s) {
        floor = &ground(s);
        floorLog = &floor->addComponent<Recorder>();
        crate = &box(s, "Crate", {0.f, 1.f, 0.f});
        crateLog = &crate->addComponent<Recorder>();
    });
    runSeconds(2.0);
    // A single entry after two seconds means the lasting contact was reported as stays, without
    // repeated enters or a bounce that ended it.
    EXPECT_EQ(crateLog->log, std::vector<std::string>{"enter Ground"});
    EXPECT_EQ(floorLog->log, std::vector<std::string>{"enter Crate"});
    EXPECT_GT(crateLog->stays, 10);
    // The normal points from the other object towards the receiver.
    EXPECT_GT(crateLog->lastNormal.y, 0.9f);
    // The two sides get opposite normals for the same contact: up for the crate, down for the
    // floor.
    EXPECT_LT(floorLog->lastNormal.y, -0.9f);

    // Teleporting the body away ends the contact.
    crate->transform().setPosition({0.f, 20.f, 0.f});
    // Three frames let the world notice the new position and deliver the exits. They are also too
    // short for the crate to fall a metre, so it must still be above 19.
    runFrames(3);
    EXPECT_EQ(crateLog->log.back(), "exit Ground");
    EXPECT_EQ(floorLog->log.back(), "exit Crate");
    EXPECT_GT(crate->transform().position().y, 19.f);
}

TEST_F(PhysicsWorldTest, CompoundBodyTouchesATriggerAsOneColliderAndIsNotPushed) {
    Entity* car = nullptr;
    Recorder *carLog = nullptr, *zoneLog = nullptr;
    loadScene("t", [&](Scene& s) {
        car = &s.createEntity("Car");
        car->transform().setPosition({-6.f, 0.f, 0.f});
        auto& rb = car->addComponent<RigidBody>();
        rb.setMass(1000.f);
        rb.setUseGravity(false);
        // The second argument is the collider's offset from the entity. Together with the cabin's
        // box on a child entity it forms one body out of two shapes.
        car->addComponent<BoxCollider>(Vec3(1.8f, 0.6f, 4.f), Vec3(0.f, 0.5f, 0.f));
        Entity& cabin = s.createEntity("Cabin", car);
        cabin.transform().setLocalPosition({0.f, 1.f, -0.3f});
        cabin.addComponent<BoxCollider>(Vec3(1.6f, 0.6f, 2.f));
        carLog = &car->addComponent<Recorder>();
        // The zone spans x from -1 to 1, right in the car's path.
        zoneLog = &trigger(s, "Zone", {0.f, 0.5f, 0.f}, {2.f, 2.f, 2.f}).addComponent<Recorder>();
    });
    // The car's half width is 0.9, so it touches the zone at x = -1.9 after about 1.0 s and leaves
    // it at 1.9 after about 2.0 s. Both fall within the 3 s run.
    car->getComponent<RigidBody>()->setVelocity({4.f, 0.f, 0.f});
    runSeconds(3.0);
    // One enter and one exit for the whole body. The cabin is narrower and reaches the zone
    // slightly later, so counting per collider would give four entries.
    ASSERT_EQ(zoneLog->log.size(), 2u);
    // rfind with position 0 tests for a prefix. The name after it is left open, since either the
    // car's or the cabin's collider may be the one reported.
    EXPECT_EQ(zoneLog->log[0].rfind("tenter ", 0), 0u);
    EXPECT_EQ(zoneLog->log[1].rfind("texit ", 0), 0u);
    EXPECT_EQ(carLog->log, (std::vector<std::string>{"tenter Zone", "texit Zone"}));
    EXPECT_GT(zoneLog->triggerStays, 10);
    // With gravity off and no contact force, the speed must come out of the trigger unchanged.
    EXPECT_NEAR(car->getComponent<RigidBody>()->velocity().x, 4.f, 1e-3f);
}

TEST_F(PhysicsWorldTest, TriggerOnAMovingBodyTravelsWithItAndIgnoresItsOwnBody) {
    Entity* ai = nullptr;
    Recorder* aiLog = nullptr;
    loadScene("t", [&](Scene& s) {
        ground(s);
        ai = &box(s, "Ai", {0.f, 0.5f, 0.f}, 1000.f);
        Entity& sensor = s.createEntity("Sensor", ai);
        sensor.addComponent<BoxCollider>(Vec3(6.f, 2.f, 6.f)).isTrigger = true;
        // The recorder sits on the body's entity while the trigger is on a child, so this also
        // checks that a child's trigger events reach the body.
        aiLog = &ai->addComponent<Recorder>();
        box(s, "Player", {20.f, 0.5f, 0.f});
    });
    auto triggerEvents = [&] {
        std::vector<std::string> out;
        // Trigger entries begin with "tenter" or "texit", so the first letter separates them from
        // the contacts between Ai and the ground.
        for (const auto& line : aiLog->log)
            if (line[0] == 't') out.push_back(line);
        return out;
    };
    runSeconds(0.5);
    // The sensor reaches down to 0.5 - 1 = -0.5, into the ground, and encloses its own body.
    // Neither may be reported.
    EXPECT_TRUE(triggerEvents().empty());
    // The sensor extends 3 m each way, so at z = 2.5 it covers the player at z = 0, while the two
    // solid boxes stay 1.5 m apart and do not collide.
    ai->transform().setPosition({19.f, 0.5f, 2.5f});
    runSeconds(0.2);
    EXPECT_EQ(triggerEvents(), std::vector<std::string>{"tenter Player"});
}

TEST_F(PhysicsWorldTest, CallbackDeactivationAppliesAfterDelivery) {
    Entity *runner = nullptr, *other = nullptr;
    Recorder* otherLog = nullptr;
    loadScene("t", [&](Scene& s) {
        // The front face starts at x = -2.5 and the zone begins at -1, so at 5 m/s the runner
        // enters after 0.3 s.
        runner = &box(s, "Runner", {-3.f, 0.f, 0.f});
        runner->getComponent<RigidBody>()->setUseGravity(false);
        // Five metres off to the side, this body stays clear of the runner and the zone, so its
        // log must remain empty.
        other = &box(s, "Other", {0.f, 0.f, 5.f});
        other->getComponent<RigidBody>()->setUseGravity(false);
        otherLog = &other->addComponent<Recorder>();
        Entity& zone = trigger(s, "Zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
        zone.addComponent<Deactivator>().victim = runner;
    });
    runner->getComponent<RigidBody>()->setVelocity({5.f, 0.f, 0.f});
    runSeconds(1.5);
    EXPECT_FALSE(runner->activeSelf());
    // The switched-off runner has left the world and only the other body is counted.
    EXPECT_EQ(world.bodyCount(), 1u);
    // Back on, away from the zone: it rejoins the world.
    runner->transform().setPosition({-3.f, 0.f, 0.f});
    // The position is set before switching on, so the runner rejoins outside the zone and does not
    // set the trigger off again.
    runner->setActive(true);
    runFrames(2);
    EXPECT_EQ(world.bodyCount(), 2u);
    EXPECT_TRUE(otherLog->log.empty());
}

TEST_F(PhysicsWorldTest, OffAndOnAgainInsideACallbackLeavesEverythingInTheWorld) {
    Entity *runner = nullptr, *wall = nullptr, *crate = nullptr;
    Toggler* toggler = nullptr;
    loadScene("t", [&](Scene& s) {
        ground(s);
        runner = &box(s, "Runner", {-3.f, 3.f, 0.f});
        runner->getComponent<RigidBody>()->setUseGravity(false);
        wall = &s.createEntity("Wall");
        wall->transform().setPosition({0.f, 1.f, 10.f});
        wall->addComponent<BoxCollider>(Vec3(4.f, 2.f, 1.f));
        crate = &box(s, "Crate", {5.f, 0.5f, 0.f});
        Entity& zone = trigger(s, "Zone", {0.f, 3.f, 0.f}, {2.f, 2.f, 2.f});
        toggler = &zone.addComponent<Toggler>();
        // One victim is a plain collider and the other a body, so both ways of leaving and
        // rejoining the world are covered.
        toggler->victims = {wall, crate};
    });
    runner->getComponent<RigidBody>()->setVelocity({5.f, 0.f, 0.f});
    runSeconds(1.0);
    // Toggling the victims must not make the runner's own overlap count as a new enter.
    EXPECT_EQ(toggler->runs, 1);
    // The runner and the crate have bodies; the ground, the wall and the zone are colliders alone.
    EXPECT_EQ(world.bodyCount(), 2u);
    RaycastHit hit;
    // The wall's near face is at z = 9.5, within the 20 m reach. A wall lost in the toggling would
    // let the ray run on and hit nothing.
    ASSERT_TRUE(world.raycast({0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}, 20.f, &hit));
    EXPECT_EQ(hit.collider->entity().name(), "Wall");
    // If the crate had come back without its contact with the ground, this extra second would let
    // it fall through.
    runSeconds(1.0);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f) << "the crate still rests on the ground";
}

TEST_F(PhysicsWorldTest, FastBodyDoesNotPassThroughAThinWall) {
    Entity* crate = nullptr;
    loadScene("t", [&](Scene& s) {
        crate = &box(s, "Crate", {0.f, 0.f, 0.f});
        crate->getComponent<RigidBody>()->setUseGravity(false);
        Entity& wall = s.createEntity("Wall");
        wall.transform().setPosition({6.f, 0.f, 0.f});
        // Steps alone would miss this wall. After three steps the crate is at 5.4 and ends at 5.9,
        // short of the wall's face at 5.95; after the fourth it would be at 7.2 with its back at
        // 6.7, already beyond it. The motion between steps has to be tested too.
        wall.addComponent<BoxCollider>(Vec3(0.1f, 5.f, 5.f));
    });
    crate->getComponent<RigidBody>()->setVelocity({90.f, 0.f, 0.f});  // 1.8 m a step
    runSeconds(0.5);
    EXPECT_LT(crate->transform().position().x, 6.f);
    EXPECT_LT(crate->getComponent<RigidBody>()->velocity().x, 1.f) << "stopped at the wall";
}

TEST_F(PhysicsWorldTest, QueriesSkipWhatTheyShould) {
    Entity* crate = nullptr;
    loadScene("t", [&](Scene& s) {
        ground(s);
        crate = &box(s, "Crate", {0.f, 0.5f, 0.f});
        trigger(s, "Zone", {3.f, 0.5f, 0.f}, {1.f, 1.f, 1.f});
        box(s, "Far", {30.f, 0.5f, 0.f});
    });
    // One frame brings the new colliders into the world before it is queried.
    runFrames(1);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f, &hit));
    EXPECT_EQ(hit.collider->entity().name(), "Crate");
    // From y = 5 down to the crate's top at y = 1.
    EXPECT_NEAR(hit.distance, 4.f, 0.01f);
    EXPECT_EQ(hit.rigidbody, crate->getComponent<RigidBody>());
    // The last argument names a body to ignore, so the same ray now goes on to the ground below
    // the crate.
    ASSERT_TRUE(world.raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f, &hit, crate->getComponent<RigidBody>()));
    EXPECT_EQ(hit.collider->entity().name(), "Ground");
    // Rays pass through triggers.
    ASSERT_TRUE(world.raycast({3.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f, &hit));
    EXPECT_EQ(hit.collider->entity().name(), "Ground");
    EXPECT_FALSE(world.raycast({0.f, 5.f, 0.f}, {0.f, 1.f, 0.f}, 10.f));
    // Slanted rays meet box faces exactly, with the face's normal.
    ASSERT_TRUE(world.raycast({-3.f, 0.5f, 0.f}, {1.f, 0.f, 0.f}, 10.f, &hit));
    // From x = -3 to the crate's face at -0.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-5f);

    std::vector<std::string> names;
    // The crate and the zone are each 1 m from the sphere's centre and the ground 0.5 m, all
    // inside the radius of 2. Unlike a ray, this query does report triggers.
    for (Collider* c : Physics::overlapSphere({1.5f, 0.5f, 0.f}, 2.f)) names.push_back(c->entity().name());
    // The test relies on no particular order of the results, so the names are sorted before
    // comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Crate", "Ground", "Zone"}));
}

TEST_F(PhysicsWorldTest, RaysMeetHugeGroundToTheMicron) {
    loadScene("t", [&](Scene& s) {
        Entity& g = s.createEntity("Ground");
        g.transform().setPosition({0.f, -0.5f, 0.f});
        // A float near 3900 has steps of about 0.0002, coarser than the tolerance of 1e-5 below. A
        // hit distance worked out with rounding at that scale would fail.
        g.addComponent<BoxCollider>(Vec3(8000.f, 1.f, 8000.f));
    });
    for (float x : {0.f, 1234.5f, -3900.f}) {
        RaycastHit hit;
        ASSERT_TRUE(world.raycast({x, 0.5f, 17.f}, {0.f, -1.f, 0.f}, 1.f, &hit));
        EXPECT_NEAR(hit.distance, 0.5f, 1e-5f) << x;
        EXPECT_NEAR(hit.normal.y, 1.f, 1e-6f);
    }
}

TEST_F(PhysicsWorldTest, DragDividesVelocityEachSecond) {
    RigidBody* rb = nullptr;
    loadScene("t", [&](Scene& s) {
        rb = box(s, "Crate", {0.f, 0.f, 0.f}).getComponent<RigidBody>();
        rb->setUseGravity(false);
        rb->setDrag(1.f);
    });
    rb->setVelocity({10.f, 0.f, 0.f});
    // Stepping by hand gives exactly 50 steps of 0.02 s, independent of how frames map to steps.
    for (int i = 0; i < 50; ++i) world.stepPhysics(Time::fixedDelta());
    // Each step divides the speed by 1 + 1 * 0.02 = 1.02, which leaves about 3.715. Exponential
    // decay would give about 3.68 and miss the tolerance, so the exact formula matters here.
    EXPECT_NEAR(rb->velocity().x, 10.f / std::pow(1.02f, 50.f), 0.01f);
}

TEST_F(PhysicsWorldTest, ForcesMoveTheBodyAndTurnItAboutItsCentreOfMass) {
    Entity* block = nullptr;
    RigidBody* rb = nullptr;
    loadScene("t", [&](Scene& s) {
        block = &box(s, "Block", {0.f, 5.f, 0.f}, 50.f);
        rb = block->getComponent<RigidBody>();
        rb->setUseGravity(false);
        // The one-step pushes below produce speeds of a few centimetres per second, which a
        // sleeping body could lose.
        rb->setCanSleep(false);
        rb->setAngularDrag(0.f);
    });
    const Vec3 push(100.f, 0.f, 0.f);
    // Runs n steps from standstill, applying the force again before each one because a force acts
    // for a single step. Position and rotation carry over from one call to the next.
    auto pushFor = [&](int n, const std::function<void()>& apply) {
        rb->setVelocity(Vec3(0.f));
        rb->setAngularVelocity(Vec3(0.f));
        for (int i = 0; i < n; ++i) {
            apply();
            world.stepPhysics(Time::fixedDelta());
        }
    };
    // 100 N on 50 kg for one second.
    pushFor(50, [&] { rb->addForce(push); });
    // 100 N / 50 kg = 2 m/s², held for 50 steps of 0.02 s, gives 2 m/s. The push goes through the
    // centre of mass, so there must be no spin.
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-3f);
    EXPECT_LT(glm::length(rb->angularVelocity()), 1e-5f);

    // The same force off centre moves the body as much and also spins it (r x F about +Y).
    pushFor(1, [&] { rb->addForceAtPosition(push, rb->worldCenterOfMass() + Vec3(0.f, 0.f, 1.f)); });
    // One step of 0.02 s gives 0.04 m/s, the same as a centred push.
    EXPECT_NEAR(rb->velocity().x, 2.f / 50.f, 1e-4f);
    EXPECT_GT(rb->angularVelocity().y, 0.01f);

    // Moving the centre of mass leaves the entity in place; a push at the old centre now turns it.
    rb->setVelocity(Vec3(0.f));
    rb->setAngularVelocity(Vec3(0.f));
    // Remembered so that the next check can tell a moved centre of mass from a moved entity.
    const Vec3 at = block->transform().position();
    rb->setCenterOfMass({0.f, 0.f, 0.5f});
    world.stepPhysics(Time::fixedDelta());
    EXPECT_LT(glm::length(block->transform().position() - at), 1e-3f);
    EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - block->transform().position()), 0.5f, 1e-4f);
    pushFor(1, [&] { rb->addForceAtPosition(push, block->transform().position()); });
    // The entity's origin now lies 0.5 behind the centre of mass along z, so the lever arm is
    // reversed and the spin about y changes sign.
    EXPECT_LT(rb->angularVelocity().y, -0.01f);
    pushFor(1, [&] { rb->addForceAtPosition(push, rb->worldCenterOfMass()); });
    // A push through the new centre turns nothing, so forces follow the moved centre and not the
    // origin.
    EXPECT_LT(glm::length(rb->angularVelocity()), 1e-5f);
}

TEST_F(PhysicsWorldTest, DebugViewDrawsTriggerEdges) {
    // Counts the lines it is handed and draws nothing, so the check needs no renderer.
    struct Lines : DebugDraw {
        int count = 0;
        void line(const Vec3&, const Vec3&, const Color&) override { ++count; }
    } lines;
    loadScene("t", [&](Scene& s) { trigger(s, "Zone", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}); });
    world.drawDebug(lines);
    // A box has 12 edges, each drawn once.
    EXPECT_EQ(lines.count, 12);
}

}  // namespace
