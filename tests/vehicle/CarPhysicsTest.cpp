// Real physics with the tuned cars: rest, acceleration, stopping with the reverse pedal, turning
// circle, reversing, holding on a ramp, and the same inputs giving the same poses.
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/Clock.h"
#include "vehicle/CarFixture.h"

using namespace platform;
using namespace vehicle_test;

namespace {

constexpr float k50kmh = 50.f / 3.6f;

// Holds a car near a set speed with the steering fixed, through the car's own Move.
class CruiseDriver : public Component {
public:
    float targetSpeed = 1.5f;  // m/s, negative drives backwards
    float steering = 0.f;
    void onPhysicsStep() override {
        auto* car = getComponent<CarController>();
        const float v = glm::dot(getComponent<RigidBody>()->velocity(), transform().forward());
        const float throttle = std::clamp((targetSpeed - v) * 0.5f, -1.f, 1.f);
        car->Move(steering, throttle, throttle, 0.f);
    }
};

float yawDelta(float from, float to) {
    float d = std::fmod(to - from + 540.f, 360.f) - 180.f;
    return d;
}

class CarPhysicsTest : public CarFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CarPhysicsTest, ParkedOnFlatGroundItDoesNotCreep) {
    const CarTuning& t = allCarTunings()[std::size_t(GetParam())];
    loadCar(t, {.role = CarRole::Computer});
    const Vec3 start = car->transform().position();
    steps(500);
    const Vec3 end = car->transform().position();
    EXPECT_LT(glm::length(Vec2(end.x - start.x, end.z - start.z)), 0.01f) << t.name;
    EXPECT_NEAR(end.y, start.y, 0.05f) << t.name << " sits at its ride height";
    EXPECT_LT(glm::length(body().velocity()), 1e-3f) << t.name;
}

INSTANTIATE_TEST_SUITE_P(AllCars, CarPhysicsTest, ::testing::Range(0, int(allCarTunings().size())));

class PlayerCarTest : public CarFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PlayerCarTest, FullThrottleThenReversePedalStopsInAboutFifteenMetres) {
    const CarTuning& t = playerCarTuning(GetParam());
    loadCar(t);
    pedals().AccClicked();
    int n = 0;
    while (forwardSpeed() < k50kmh && n < 1000) {
        steps(1);
        ++n;
    }
    const float seconds = float(n) * Time::fixedDelta();
    pedals().AccReleased();
    pedals().RevClicked();
    const Vec3 from = car->transform().position();
    n = 0;
    while (forwardSpeed() > 0.f && n < 1000) {
        steps(1);
        ++n;
    }
    const float stop = glm::length(car->transform().position() - from);
    std::printf("[ figures  ] %-8s 0-50 km/h %.2f s, 50-0 with the reverse pedal %.1f m\n", t.displayName, seconds, stop);
    EXPECT_GT(seconds, 1.5f) << t.name;
    EXPECT_LT(seconds, 6.f) << t.name;
    EXPECT_LT(stop, 15.5f) << t.name;
    EXPECT_GT(stop, 9.f) << t.name;
    EXPECT_LT(std::fabs(yawDelta(0.f, car->transform().eulerAngles().y)), 2.f) << t.name << " stops straight";
}

TEST_P(PlayerCarTest, FullLockAtWalkingPaceDrivesARealCarsCircle) {
    const CarTuning& t = playerCarTuning(GetParam());
    for (float lock : {1.f, -1.f}) {
        loadCar(t, {.role = CarRole::Computer});
        auto& driver = car->addComponent<CruiseDriver>();
        driver.steering = lock;
        steps(150);
        Vec3 lo(1e9f), hi(-1e9f);
        const float yaw0 = car->transform().eulerAngles().y;
        steps(50);
        const float turned = yawDelta(yaw0, car->transform().eulerAngles().y);
        for (int i = 0; i < 1500; ++i) {
            steps(1);
            lo = glm::min(lo, car->transform().position());
            hi = glm::max(hi, car->transform().position());
        }
        const float radius = ((hi.x - lo.x) + (hi.z - lo.z)) * 0.25f;
        // The car's centre runs round the rear axle's circle, half a wheelbase out; both front
        // wheels share one angle, so the tyres scrub the circle somewhat wider.
        const float rearAxle = t.wheelbase / std::tan(glm::radians(t.maximumSteerAngle));
        const float expected = std::sqrt(rearAxle * rearAxle + 0.25f * t.wheelbase * t.wheelbase);
        if (lock > 0.f) std::printf("[ figures  ] %-8s turning radius %.2f m (geometry %.2f m)\n", t.displayName, radius, expected);
        EXPECT_NEAR(radius, expected * 1.1f, expected * 0.12f) << t.name << " lock " << lock;
        EXPECT_GT(radius, 4.f);
        EXPECT_LT(radius, 5.6f);
        EXPECT_GT(turned * lock, 5.f) << "right lock turns right, left lock left";
    }
}

TEST_P(PlayerCarTest, ReversePedalFromRestBacksUpAndSteersTheTailRound) {
    const CarTuning& t = playerCarTuning(GetParam());
    loadCar(t);
    pedals().RevClicked();
    steps(150);
    const Vec3 p = car->transform().position();
    EXPECT_LT(p.z, -2.f) << t.name;
    EXPECT_NEAR(p.x, 0.f, 0.05f);
    EXPECT_LT(forwardSpeed(), -1.f);
    // Reversing with the wheel turned right swings the nose left.
    SteeringWheel::steeringValue = 1.f;
    steps(50);
    EXPECT_LT(yawDelta(0.f, car->transform().eulerAngles().y), -3.f) << t.name;
}

TEST_P(PlayerCarTest, HandbrakeHoldsOnARampAndTheCarRollsWithoutIt) {
    const CarTuning& t = playerCarTuning(GetParam());
    constexpr float kSlope = 12.f;  // degrees, a steep car-park ramp
    for (bool handbrake : {true, false}) {
        loadScene("ramp", [&](Scene& s) {
            Entity& ramp = s.createEntity("Ramp");
            const Quat tilt = quatFromEuler({-kSlope, 0.f, 0.f});
            ramp.transform().setRotation(tilt);
            ramp.transform().setPosition(tilt * Vec3(0.f, -0.5f, 0.f));
            ramp.addComponent<BoxCollider>(Vec3(40.f, 1.f, 60.f));
            car = &buildCar(s, t, {.role = CarRole::Player, .position = Vec3(0.f, 0.02f, 0.f)});
            car->transform().setRotation(tilt);
        });
        if (handbrake) pedals().BrakeClicked();
        steps(50);
        const Vec3 settled = car->transform().position();
        steps(250);
        const float moved = glm::length(car->transform().position() - settled);
        if (handbrake) EXPECT_LT(moved, 0.01f) << t.name << " creeps down the ramp";
        else EXPECT_GT(moved, 0.5f) << t.name << " should roll back without the handbrake";
    }
}

TEST_P(PlayerCarTest, HiddenCarPlacedAndShownStartsThereAtRest) {
    const CarTuning& t = playerCarTuning(GetParam());
    loadCar(t);
    car->setActive(false);
    steps(5);
    EXPECT_EQ(world.bodyCount(), 0u);
    car->transform().setPosition({10.f, 0.f, 20.f});
    car->transform().setEulerAngles({0.f, 90.f, 0.f});
    car->setActive(true);
    steps(250);
    const Vec3 p = car->transform().position();
    EXPECT_NEAR(p.x, 10.f, 0.01f);
    EXPECT_NEAR(p.z, 20.f, 0.01f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 90.f, 0.1f);
    // Teleported again while active: it carries on from the new place.
    car->transform().setPosition({-30.f, 0.f, 5.f});
    steps(2);
    EXPECT_NEAR(car->transform().position().x, -30.f, 0.01f);
    pedals().AccClicked();
    steps(100);
    EXPECT_GT(car->transform().position().x, -29.f) << "drives along its new heading (+X)";
    EXPECT_NEAR(car->transform().position().z, 5.f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(PlayerCars, PlayerCarTest, ::testing::Range(0, kPlayerCarCount));

TEST_F(CarFixture, FullThrottleRunsStraightOnAnyGroundSize) {
    for (float ground : {100.f, 6000.f}) {
        loadScene("road", [&](Scene& s) {
            flatGround(s, ground);
            car = &buildCar(s, playerCarTuning(1), {.position = {0.f, 0.f, -ground * 0.45f}});
        });
        pedals().AccClicked();
        float worstYawRate = 0.f;
        for (int i = 0; i < 250; ++i) {
            steps(1);
            worstYawRate = std::max(worstYawRate, std::fabs(body().angularVelocity().y));
        }
        EXPECT_LT(worstYawRate, 0.01f) << ground << " m ground";
        EXPECT_LT(std::fabs(yawDelta(0.f, car->transform().eulerAngles().y)), 0.5f) << ground << " m ground";
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(controller().m_WheelColliders[std::size_t(i)]->isGrounded());
    }
}

// The same inputs over the same steps give bit-identical poses in a fresh engine.
struct Pose {
    Vec3 position;
    Quat rotation;
};
Pose scriptedDrive() {
    Engine engine;
    engine.addSystem<PreferenceStore>();
    engine.addSystem<PhysicsWorld>();
    Entity* car = nullptr;
    engine.scenes().registerScene("drive", [&](Scene& s) {
        Entity& g = s.createEntity("Ground");
        g.transform().setPosition({0.f, -0.5f, 0.f});
        g.addComponent<BoxCollider>(Vec3(400.f, 1.f, 400.f));
        car = &buildCar(s, playerCarTuning(1));
        buildCar(s, playerCarTuning(2), {.role = CarRole::Parked, .position = {3.f, 0.f, 25.f}});
    });
    engine.loadScene("drive");
    auto& pedals = *car->getComponent<CarUserControlMobile>();
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) engine.frame(Time::fixedDelta());
    };
    pedals.AccClicked();
    SteeringWheel::steeringValue = 0.4f;
    run(120);
    pedals.AccReleased();
    pedals.BrakeClicked();
    run(40);
    pedals.BrakeReleased();
    pedals.RevClicked();
    SteeringWheel::steeringValue = -1.f;
    run(120);
    SteeringWheel::steeringValue = 0.f;
    return {car->transform().position(), car->transform().rotation()};
}

TEST(CarDeterminism, SameInputsGiveTheSamePoses) {
    log::setQuiet(true);
    const Pose a = scriptedDrive();
    const Pose b = scriptedDrive();
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.rotation, b.rotation);
    EXPECT_GT(glm::length(a.position), 5.f) << "the script should really drive";
}

}  // namespace
