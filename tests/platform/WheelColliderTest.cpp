// The raycast wheel on a plain four-wheeled box: air state, brakes that lock without overflow
// and never reverse, and the signs of the reported slips.
#include <cmath>
#include <limits>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

// The physics world is added in the constructor, so it exists before a test calls load() and then
// moves time on with steps().
class WheelColliderTest : public testing_support::EngineFixture {
protected:
    WheelColliderTest() : world(engine.addSystem<PhysicsWorld>()) {}
    PhysicsWorld& world;
    // This and the wheel pointers are filled in by load() and belong to the scene, so they are of
    // no use once it is replaced.
    RigidBody* body = nullptr;
    std::vector<WheelCollider*> wheels;

    // A 1000 kg box on four wheels; `height` lifts it off the ground.
    void load(float height) {
        // Appends to wheels without clearing it, so a test that loads a second time must empty the
        // list first.
        loadScene("wheels", [&](Scene& s) {
            Entity& g = s.createEntity("Ground");
            // The box is 1 thick and centred at -0.5, which puts its top face at y = 0.
            g.transform().setPosition({0.f, -0.5f, 0.f});
            g.addComponent<BoxCollider>(Vec3(200.f, 1.f, 200.f));
            Entity& car = s.createEntity("Car");
            car.transform().setPosition({0.f, height, 0.f});
            body = &car.addComponent<RigidBody>();
            body->setMass(1000.f);
            // Keeps the body simulated while it rests, so that torque set after settling takes
            // effect.
            body->setCanSleep(false);
            // The underside is 0.6 - 0.25 = 0.35 above the car's origin, so the wheels carry the
            // car and the box stays off the ground.
            car.addComponent<BoxCollider>(Vec3(1.6f, 0.5f, 4.f), Vec3(0.f, 0.6f, 0.f));
            // The order fixes the indices: 0 is front left, 1 rear left, 2 front right and 3 rear
            // right.
            for (float x : {-0.75f, 0.75f})
                for (float z : {1.3f, -1.3f}) {
                    Entity& e = s.createEntity("Wheel", &car);
                    e.transform().setLocalPosition({x, 0.33f, z});
                    auto& w = e.addComponent<WheelCollider>();
                    w.radius = 0.33f;
                    w.center = {0.f, 0.1f, 0.f};
                    // A quarter of the weight, 2452.5 N, over 0.1 m gives a stiffness of 24525, so
                    // each spring settles about 0.1 m compressed.
                    w.suspensionSpring = {1000.f * 9.81f / 4.f / 0.1f, 3000.f};
                    wheels.push_back(&w);
                }
        });
    }
    // Steps the physics world directly by the fixed time step, so results don't depend on frame
    // timing.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.stepPhysics(Time::fixedDelta());
    }
};

TEST_F(WheelColliderTest, InTheAirTheHitIsZeroAndBrakesStopTheSpinWithoutReversingIt) {
    load(50.f);
    // Without gravity the car stays in the air however many steps are run.
    body->setUseGravity(false);
    WheelCollider& w = *wheels[0];
    w.motorTorque = 200.f;
    steps(20);
    WheelHit hit;
    EXPECT_FALSE(w.getGroundHit(hit));
    EXPECT_EQ(hit.normal, Vec3(0.f));
    EXPECT_EQ(hit.forwardSlip, 0.f);
    EXPECT_EQ(hit.sidewaysSlip, 0.f);
    const float spun = w.angularVelocity();
    // Makes sure there is real spin to lose; with a wheel already at rest the braking loop would
    // prove nothing.
    ASSERT_GT(spun, 10.f);

    // A modest brake slows the wheel step by step to exactly zero and no further.
    w.motorTorque = 0.f;
    w.brakeTorque = 20.f;
    float last = spun;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        // Speed may only fall and never go below zero, which also catches a brake that overshoots
        // and swings back and forth.
        EXPECT_LE(w.angularVelocity(), last);
        EXPECT_GE(w.angularVelocity(), 0.f);
        last = w.angularVelocity();
    }
    EXPECT_EQ(last, 0.f);

    // An effectively infinite brake holds the wheel against the motor, with no overflow.
    for (float brake : {std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()}) {
        w.motorTorque = 500.f;
        w.brakeTorque = brake;
        steps(5);
        // Multiplying or subtracting such torques can produce infinity or NaN, and NaN fails this
        // comparison too.
        EXPECT_EQ(w.angularVelocity(), 0.f);
        EXPECT_EQ(w.rpm(), 0.f);
    }
}

TEST_F(WheelColliderTest, LockedWheelsOnTheGroundStopTheBodyWithFiniteNumbers) {
    load(0.f);
    // Lets the suspension settle, so the wheels are pressed on the ground before the car starts to
    // slide.
    steps(25);
    body->setVelocity({0.f, 0.f, 10.f});
    for (WheelCollider* w : wheels) w->brakeTorque = std::numeric_limits<float>::max();
    steps(1);
    // The locked wheel's surface stands still while the ground passes at 10, so the slip is (0 -
    // 10) / 10 = -1.
    EXPECT_NEAR(wheels[0]->groundHit().forwardSlip, -1.f, 0.05f) << "a locked wheel sliding forward";
    steps(150);
    const Vec3 p = body->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LT(glm::length(body->velocity()), 0.01f);
    // From 10 m/s, stopping within 4 to 10 m means an average deceleration between 12.5 and 5
    // m/s². Less grip would slide past the upper bound.
    EXPECT_GT(p.z, 4.f);
    EXPECT_LT(p.z, 10.f);
    for (WheelCollider* w : wheels) EXPECT_EQ(w->angularVelocity(), 0.f);
}

TEST_F(WheelColliderTest, SlipsHaveTheDocumentedSigns) {
    struct Case {
        const char* what;
        Vec3 velocity;
        float motorTorque;
        float expectForward;  // sign expected, 0 for "about zero"
        float expectSideways;
    };
    const Case cases[] = {
        {"wheelspin from rest", {0.f, 0.f, 0.f}, 3000.f, +1.f, 0.f},
        {"sliding to the right", {6.f, 0.f, 0.f}, 0.f, 0.f, +1.f},
        {"sliding to the left", {-6.f, 0.f, 0.f}, 0.f, 0.f, -1.f},
        {"rolling straight", {0.f, 0.f, 5.f}, 0.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        // The pointers from the previous case belong to a scene about to be replaced; left in,
        // they would also shift the indices used below.
        wheels.clear();
        load(0.f);
        steps(25);
        body->setVelocity(c.velocity);
        for (WheelCollider* w : wheels) w->motorTorque = c.motorTorque;
        // Few enough steps that friction hasn't yet used up the motion given above.
        steps(2);
        const WheelHit& hit = wheels[2]->groundHit();
        ASSERT_TRUE(wheels[2]->isGrounded()) << c.what;
        EXPECT_GT(hit.normal.y, 0.999f) << c.what;
        auto check = [&](float value, float sign, const char* name) {
            // Multiplying by the expected sign lets one comparison serve both directions: a slip
            // of -0.5 with sign -1 gives 0.5, above 0.3.
            if (sign == 0.f)
                EXPECT_NEAR(value, 0.f, 0.05f) << c.what << " " << name;
            else
                EXPECT_GT(value * sign, 0.3f) << c.what << " " << name;
        };
        check(hit.forwardSlip, c.expectForward, "forward");
        check(hit.sidewaysSlip, c.expectSideways, "sideways");
    }
}

TEST_F(WheelColliderTest, WorldPoseFollowsSuspensionSteerAndSpin) {
    load(0.f);
    steps(50);
    WheelCollider& w = *wheels[0];
    Vec3 p;
    Quat q;
    w.getWorldPose(p, q);
    EXPECT_NEAR(p.y, w.radius, 0.03f) << "the wheel stands on the ground";
    // No step follows, so the pose must be worked out from the current steer angle and not from
    // the last physics step.
    w.steerAngle = 90.f;
    w.getWorldPose(p, q);
    const Vec3 heading = q * kForward;
    EXPECT_NEAR(heading.x, 1.f, 1e-3f) << "positive steer turns the wheel to the right";
}

}  // namespace
