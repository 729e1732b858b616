// Computer cars on a small fixture lot: waiting for the player, holding near the player,
// stop and player zones, evasive action against another computer car, and the caution curve.
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/physics/BoxCollider.h"
#include "save/ObjectNames.h"
#include "vehicle/CarAIControl.h"
#include "vehicle/CarAIControlSplash.h"
#include "vehicle/CarFixture.h"

using namespace platform;
using namespace vehicle_test;

namespace {

// Builds a lot with one computer car at the origin, its target 80 m ahead and the player's car
// well aside. The pointers are null until loadLot has run. Tests then move entities or set the
// driver's flags by hand and step the physics to see how it reacts.
class CarAIControlTest : public CarFixture {
protected:
    Entity* target = nullptr;
    Entity* player = nullptr;
    CarAIBase* ai = nullptr;

    // `Driver` picks the level driver or the front-end one; `ai` holds either through their base.
    // `extra` runs last inside the scene builder, so it can add to a lot whose car and driver
    // already exist.
    template <class Driver = CarAIControl>
    void loadLot(const std::function<void(Scene&)>& extra = {}) {
        loadScene("lot", [&](Scene& s) {
            flatGround(s);
            target = &s.createEntity("Target");
            target->transform().setPosition({0.f, 0.f, 80.f});
            car = &buildCar(s, playerCarTuning(2), {.role = CarRole::Computer, .name = "Ai"});
            ai = &car->addComponent<Driver>();
            ai->m_Target = target;
            ai->m_Driving = true;
            ai->m_LateralWanderDistance = 0.f;  // straight lines make the checks simple
            // The release zone trails the car by 15 m, out of the 10 m hold radius.
            Entity& release = s.createEntity("Release", car);
            // As a child of the car the zone moves with it. At the start it covers z from -18 to
            // -12.
            release.transform().setLocalPosition({0.f, 1.f, -15.f});
            release.addComponent<BoxCollider>(Vec3(6.f, 3.f, 6.f)).isTrigger = true;
            player = &s.createEntity("PlayerCar");
            player->setTag("Player");
            // 60 m to the side is outside both the release zone and the hold radius, so nothing
            // happens until a test moves the player.
            player->transform().setPosition({60.f, 0.6f, 0.f});
            player->addComponent<RigidBody>().setMass(1000.f);
            player->addComponent<BoxCollider>(Vec3(1.8f, 1.2f, 4.f));
            if (extra) extra(s);
        });
    }
    // The box is 3 m deep along Z, so a car driving up +Z meets its near face 1.5 m before `at`.
    static Entity& zone(Scene& s, const char* tag, Vec3 at) {
        Entity& z = s.createEntity(tag);
        z.setTag(tag);
        z.transform().setPosition(at);
        z.addComponent<BoxCollider>(Vec3(8.f, 3.f, 3.f)).isTrigger = true;
        return z;
    }
    // Wheels 0 and 1 are the front pair, 2 and 3 the rear.
    WheelCollider& wheel(int i) { return *controller().m_WheelColliders[std::size_t(i)]; }
};

TEST_F(CarAIControlTest, WaitsWithoutInputUntilThePlayerTouchesItsTriggerThenHoldsNearThePlayer) {
    loadLot();
    steps(100);
    EXPECT_FALSE(ai->startDriving);
    // The car starts at the origin, so the length of its position is the distance it has crept.
    EXPECT_LT(glm::length(car->transform().position()), 0.01f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(wheel(i).motorTorque, 0.f);
        EXPECT_EQ(wheel(i).brakeTorque, 0.f);
    }

    // The middle of the release zone, yet 15 m from the car: it releases the driver without also
    // triggering the hold.
    player->transform().setPosition({0.f, 0.6f, -15.f});
    steps(2);
    EXPECT_TRUE(ai->startDriving);
    steps(150);
    const float driven = car->transform().position().z;
    EXPECT_GT(driven, 2.f) << "released, it drives to its target";
    EXPECT_TRUE(ai->m_Driving);

    // The player's car within 10 m: hold input from then on, even once the player has gone.
    player->transform().setPosition({4.f, 0.6f, driven + 7.f});
    // 4 m aside and 7 m ahead is about 8.1 m away, inside the 10 m radius.
    steps(2);
    EXPECT_FALSE(ai->m_Driving);
    EXPECT_TRUE(logs.contains("PlayerCar"));
    player->transform().setPosition({60.f, 0.6f, 0.f});
    steps(150);
    EXPECT_FALSE(ai->m_Driving);
    // The handbrake scales from the largest float, so a locked wheel's torque is far beyond what
    // the foot brake gives.
    EXPECT_GT(wheel(2).brakeTorque, 1e30f) << "the hold input locks the rear wheels";
    EXPECT_LT(glm::length(body().velocity()), 0.5f);
}

TEST_F(CarAIControlTest, StopZoneEndsTheDrive) {
    loadLot([&](Scene& s) { zone(s, "StopAiCar", {0.f, 1.f, 12.f}); });
    // Set by hand, since the player never reaches the release zone in this test.
    ai->startDriving = true;
    // The step limit turns a drive that never ends into a failed expectation instead of a hang.
    // Single steps keep the car close to where it was stopped.
    int n = 0;
    while (ai->m_Driving && n++ < 600) steps(1);
    EXPECT_FALSE(ai->m_Driving);
    // Zone centre at 12, less 1.5 for half its depth and 2.5 from the car's centre to its front:
    // about 8 m.
    EXPECT_NEAR(car->transform().position().z, 12.f - 1.5f - 2.5f, 1.5f) << "stopped on entering the zone";
}

TEST_F(CarAIControlTest, PlayerZoneHoldsLevelCarsAndLetsThemGoOnLeaving) {
    Entity* z = nullptr;
    loadLot([&](Scene& s) { z = &zone(s, tags::kPlayerZone, {0.f, 1.f, 12.f}); });
    ai->startDriving = true;
    int n = 0;
    while (ai->m_Driving && n++ < 600) steps(1);
    EXPECT_FALSE(ai->m_Driving);
    // Taking the zone away ends the overlap just as driving out would, and the driver must resume
    // by itself.
    z->transform().setPosition({0.f, 1.f, 200.f});
    steps(2);
    EXPECT_TRUE(ai->m_Driving);
}

TEST_F(CarAIControlTest, FrontEndCarsDriveFromTheStartAndIgnorePlayerZones) {
    loadLot<CarAIControlSplash>([&](Scene& s) { zone(s, tags::kPlayerZone, {0.f, 1.f, 12.f}); });
    // No test code set this flag; the front-end driver raises it itself.
    EXPECT_TRUE(ai->startDriving);
    steps(300);
    EXPECT_TRUE(ai->m_Driving);
    // The zone's far face is at 13.5, so at 15 the car's centre has gone right through it.
    EXPECT_GT(car->transform().position().z, 15.f);
}

TEST_F(CarAIControlTest, EvasiveActionAgainstAnotherComputerCar) {
    Entity* other = nullptr;
    loadLot([&](Scene& s) {
        other = &buildCar(s, playerCarTuning(0), {.role = CarRole::Computer, .name = "Other"});
        // This component is what makes the other car one to avoid; the player's car at the end has
        // a body but no driver.
        other->addComponent<CarAIControl>();
    });
    // loadLot sets this to 0, which would make every offset 0 and hide its sign. At 3 the expected
    // offsets are plus or minus 3.
    ai->m_LateralWanderDistance = 3.f;
    struct Case {
        Vec3 otherAt;
        float slowdown;
        float offset;
    };
    const Case cases[] = {
        {{-2.f, 0.f, 4.f}, 0.5f, 3.f},  // ahead on the left: slow down, aim right
        {{2.f, 0.f, 4.f}, 0.5f, -3.f},  // ahead on the right: aim left
        {{2.f, 0.f, -4.f}, 1.f, -3.f},  // behind: full speed
        {{-2.f, 0.f, -4.f}, 1.f, 3.f},
    };
    for (const Case& c : cases) {
        // The car is only placed and the contact handed over by hand. No physics step runs between
        // cases, so neither car moves and the clock stands still.
        other->transform().setPosition(c.otherAt);
        Collision hit;
        hit.collider = other->getComponent<Collider>();
        hit.rigidbody = other->getComponent<RigidBody>();
        ai->onCollisionStay(hit);
        EXPECT_FLOAT_EQ(ai->m_AvoidOtherCarSlowdown, c.slowdown) << c.otherAt.x << "," << c.otherAt.z;
        EXPECT_FLOAT_EQ(ai->m_AvoidPathOffset, c.offset) << c.otherAt.x << "," << c.otherAt.z;
        // Evasion lasts one second from the contact, and each new contact sets the end time
        // afresh.
        EXPECT_NEAR(ai->m_AvoidOtherCarTime, Time::now() + 1.0, 1e-4);
    }
    // A body without a computer driver is no reason to swerve.
    ai->m_AvoidOtherCarTime = 0.f;
    Collision wall;
    wall.collider = player->getComponent<Collider>();
    wall.rigidbody = player->getComponent<RigidBody>();
    // The end time was cleared to 0 just before, so any reaction to this contact would show as a
    // changed value.
    ai->onCollisionStay(wall);
    EXPECT_EQ(ai->m_AvoidOtherCarTime, 0.f);
}

TEST_F(CarAIControlTest, CautionFallsLinearlyToFivePercentByDistanceOrHeading) {
    loadLot();
    const float top = controller().MaxSpeed();
    struct Case {
        float at, fraction;  // metres to the target, or degrees off its heading
    };
    // The car stays at the origin, so `at` is the distance. Within 100 m the share is 0.05 + 0.95
    // * at / 100: 50 m gives 0.525, 25 m gives 0.2875. Beyond 100 m it stays at 1.
    for (Case c : {Case{150.f, 1.f}, Case{100.f, 1.f}, Case{50.f, 0.525f}, Case{25.f, 0.2875f}, Case{0.f, 0.05f}}) {
        target->transform().setPosition({0.f, 0.f, c.at});
        EXPECT_NEAR(ai->desiredSpeed(), top * c.fraction, top * 1e-3f) << c.at << " m";
    }
    // By direction: the target's heading against the car's (at rest, its forward) sets caution.
    ai->m_BrakeCondition = BrakeCondition::TargetDirectionDifference;
    // At 5 m the distance rule would allow only about a tenth of top speed, so full speed at 0
    // degrees proves that distance no longer counts.
    target->transform().setPosition({0.f, 0.f, 5.f});
    // The same line over 50 degrees: 25 gives 0.525, and from 50 on it stays at 0.05.
    for (Case c : {Case{0.f, 1.f}, Case{25.f, 0.525f}, Case{50.f, 0.05f}, Case{120.f, 0.05f}}) {
        target->transform().setEulerAngles({0.f, c.at, 0.f});
        EXPECT_NEAR(ai->desiredSpeed(), top * c.fraction, top * 1e-3f) << c.at << " degrees";
    }
    // The target is still 5 m away and turned 120 degrees, where both other conditions would slow
    // the car sharply.
    ai->m_BrakeCondition = BrakeCondition::NeverBrake;
    EXPECT_EQ(ai->desiredSpeed(), top);
}

}  // namespace
