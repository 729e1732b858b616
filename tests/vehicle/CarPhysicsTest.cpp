// Real physics with the tuned cars: rest, acceleration, stopping with the reverse pedal, turning
// circle, the parking crawl, reversing, holding on a ramp, and the same inputs giving the same poses.
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "autopilot/CarTrials.h"
#include "platform/core/Clock.h"
#include "vehicle/CarFixture.h"

using namespace platform;
using namespace vehicle_test;

namespace {

// Signed shortest turn from one yaw to another, in degrees within [-180, 180). Adding 540 is a
// full turn plus the 180 taken off again, which keeps the fmod argument positive for yaws in
// 0..360. From 0 to 357: 897 wraps to 177, giving -3. A difference below -540 would leave fmod
// negative and the result out of range.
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
    // Horizontal drift is held to a centimetre, while height gets its own wider tolerance because
    // the springs may settle a little after the car is built.
    EXPECT_LT(glm::length(Vec2(end.x - start.x, end.z - start.z)), 0.01f) << t.name;
    EXPECT_NEAR(end.y, start.y, 0.05f) << t.name << " sits at its ride height";
    EXPECT_LT(glm::length(body().velocity()), 1e-3f) << t.name;
}

// The upper end of Range is exclusive, so the parameters are exactly the valid indices of the
// tuning table, and a car added there is tested without a change here.
INSTANTIATE_TEST_SUITE_P(AllCars, CarPhysicsTest, ::testing::Range(0, int(allCarTunings().size())));

// Every car but the bus, a heavy vehicle the car figures do not apply to.
std::vector<int> carIndices() {
    std::vector<int> out;
    // The values kept are indices into the full table, not positions in the filtered list, so the
    // test can look them up directly. Going through string_view compares the text of the name.
    for (std::size_t i = 0; i < allCarTunings().size(); ++i)
        if (std::string_view(allCarTunings()[i].name) != "bus") out.push_back(int(i));
    return out;
}

class RoadCarTest : public CarFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RoadCarTest, RealCarMassAccelerationAndStopWithTheReversePedal) {
    const CarTuning& t = allCarTunings()[std::size_t(GetParam())];
    EXPECT_GE(t.mass, 900.f) << t.name;
    EXPECT_LE(t.mass, 1800.f) << t.name;
    // The trial takes just the tuning and hands back its measurements. No scene is loaded through
    // the fixture here, so `car` is still null and helpers such as body() must not be used.
    const car_trials::LaunchAndStop run = car_trials::launchAndStop(t);
    EXPECT_GT(run.secondsTo50, 1.5f) << t.name;
    EXPECT_LT(run.secondsTo50, 6.f) << t.name;
    EXPECT_LT(run.stopMetres, 13.f) << t.name;
    EXPECT_GT(run.stopMetres, 9.f) << t.name;
    EXPECT_LT(std::fabs(run.headingChange), 2.f) << t.name << " stops straight";
}

INSTANTIATE_TEST_SUITE_P(Cars, RoadCarTest, ::testing::ValuesIn(carIndices()));

class PlayerCarTest : public CarFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PlayerCarTest, FullLockAtWalkingPaceDrivesARealCarsCircle) {
    const CarTuning& t = playerCarTuning(GetParam());
    for (float lock : {1.f, -1.f}) {
        // The tolerance accepts 0.98 to 1.22 times the geometric radius. For a geometric radius of
        // 4.5 m that is 4.41 to 5.49 m.
        const car_trials::Circle circle = car_trials::fullLockCircle(t, lock);
        // Both front wheels share one angle, so the tyres scrub the circle somewhat wider.
        EXPECT_NEAR(circle.radius, circle.geometryRadius * 1.1f, circle.geometryRadius * 0.12f)
            << t.name << " lock " << lock;
        EXPECT_GT(circle.radius, 4.f);
        EXPECT_LT(circle.radius, 5.6f);
        // Multiplying by the lock folds both directions into one check: a turn of -30 degrees on
        // lock -1 gives +30 and passes, while a turn to the wrong side comes out negative.
        EXPECT_GT(circle.turnedDegrees * lock, 5.f) << "right lock turns right, left lock left";
    }
}

TEST_P(PlayerCarTest, TapsOfTheAcceleratorCrawlAtParkingPace) {
    const CarTuning& t = playerCarTuning(GetParam());
    struct Case {
        int steps;
        float maxPeak;               // m/s
        float minRolled, maxRolled;  // m
    };
    // A quick tap inches the car along; a longer one (full throttle just reached) moves it less
    // than a metre: off the pedals the engine brakes it to rest within a couple of seconds.
    for (Case c :
         {Case{car_trials::kTapSteps / 2, 0.6f, 0.02f, 0.3f}, Case{car_trials::kTapSteps, 1.25f, 0.15f, 1.f}}) {
        const car_trials::Crawl crawl = car_trials::acceleratorTap(t, c.steps);
        EXPECT_LT(crawl.peakSpeed, c.maxPeak) << t.name << ", " << c.steps << " steps";
        // The lower bound matters as much as the upper one: a car that ignored the tap would pass
        // the other three checks.
        EXPECT_GT(crawl.rolledMetres, c.minRolled) << t.name << ", " << c.steps << " steps";
        EXPECT_LT(crawl.rolledMetres, c.maxRolled) << t.name << ", " << c.steps << " steps";
        EXPECT_LT(crawl.secondsRolling, 2.f) << t.name << " comes to rest on its own";
    }
}

TEST_P(PlayerCarTest, AtParkingPaceEitherPedalAgainstTheMotionStopsFirmlyThenDrivesTheOtherWay) {
    const CarTuning& t = playerCarTuning(GetParam());
    for (car_trials::Way way : {car_trials::Way::Forward, car_trials::Way::Backward}) {
        const char* what = way == car_trials::Way::Forward ? "forward, reverse pedal" : "backward, accelerator";
        const car_trials::Stop s = car_trials::otherPedalAt(t, way);
        EXPECT_LT(s.metres, 1.5f) << t.name << " " << what;
        EXPECT_GT(s.metres, 0.2f) << t.name << " " << what << ": a brake, not a wall";
        EXPECT_GT(s.awayMetres, 0.5f) << t.name << " " << what << ": then it drives the other way";
        const car_trials::Stop b = car_trials::brakeButtonAt(t, way);
        EXPECT_LT(b.metres, 2.f) << t.name << " " << what << " pace, brake button";
        EXPECT_LT(b.seconds, 1.f) << t.name << " " << what << " pace, brake button stands the car";
    }
}

TEST_P(PlayerCarTest, OffThePedalsARollingCarSlowsToAStopAndNeverRollsBack) {
    const CarTuning& t = playerCarTuning(GetParam());
    for (float speed : {5.f, -3.f}) {  // forward across the lot, backing out of a bay
        loadCar(t);
        // Lets the car settle on its springs first, since setting the velocity below replaces the
        // vertical part as well.
        steps(25);
        body().setVelocity(car->transform().forward() * speed);
        // -1 means not stopped yet. The loop stores i + 1, the number of steps taken, and ends as
        // soon as that is set.
        int stoppedAfter = -1;
        for (int i = 0; i < 250 && stoppedAfter < 0; ++i) {
            steps(1);
            // The product is positive while the car still moves the way it was launched, forward
            // or backward. Launched at -3 and now at -0.5 gives 1.5, but rolling forward at 0.1
            // gives -0.3 and fails.
            EXPECT_GE(forwardSpeed() * speed, -1e-3f) << t.name << " from " << speed << " m/s rolls the other way";
            if (std::abs(forwardSpeed()) < 0.01f) stoppedAfter = i + 1;
        }
        // Must be fatal: with -1 left in place, the time computed below would be negative and
        // pass.
        ASSERT_GT(stoppedAfter, 0) << t.name << " from " << speed << " m/s still rolling after 5 s";
        // Speed over deceleration is the ideal stopping time, plus half a second of slack. With an
        // engineBraking of 2.5, a start at 5 m/s may take up to 2.5 s.
        EXPECT_LT(float(stoppedAfter) * Time::fixedDelta(), std::abs(speed) / t.engineBraking + 0.5f) << t.name;
    }
}

TEST_P(PlayerCarTest, ReversePedalFromRestBacksUpAndSteersTheTailRound) {
    const CarTuning& t = playerCarTuning(GetParam());
    loadCar(t);
    driving().press(Pedal::Reverse);
    steps(150);
    const Vec3 p = car->transform().position();
    // The car is built at the origin facing +Z, so backing up shows as negative z.
    EXPECT_LT(p.z, -2.f) << t.name;
    EXPECT_NEAR(p.x, 0.f, 0.05f);
    EXPECT_LT(forwardSpeed(), -1.f);
    // Reversing with the wheel turned right swings the nose left.
    steer(1.f);
    steps(50);
    // The reverse pedal is still down from above. yawDelta makes the check independent of
    // wrapping, as a yaw reported as 357 counts as -3.
    EXPECT_LT(yawDelta(0.f, car->transform().eulerAngles().y), -3.f) << t.name;
}

TEST_P(PlayerCarTest, HandbrakeHoldsOnARampAndTheCarRollsWithoutIt) {
    const CarTuning& t = playerCarTuning(GetParam());
    constexpr float kSlope = 12.f;  // degrees, a steep car-park ramp
    for (bool handbrake : {true, false}) {
        loadScene("ramp", [&](Scene& s) {
            Entity& ramp = s.createEntity("Ramp");
            // A negative pitch lifts the +Z end, so the car faces uphill and gravity pulls it
            // backward.
            const Quat tilt = quatFromEuler({-kSlope, 0.f, 0.f});
            ramp.transform().setRotation(tilt);
            // Shifts the box by half its thickness along its own tilted normal, which puts the top
            // face through the world origin where the car is placed.
            ramp.transform().setPosition(tilt * Vec3(0.f, -0.5f, 0.f));
            ramp.addComponent<BoxCollider>(Vec3(40.f, 1.f, 60.f));
            car = &buildCar(s, t, {.role = CarRole::Player, .position = Vec3(0.f, 0.02f, 0.f)});
            car->transform().setRotation(tilt);
        });
        // Pressed before the first step, so the car has no time to pick up speed while it settles.
        if (handbrake) driving().press(Pedal::Brake);
        steps(50);
        // Measured after settling, so movement of the springs is not counted as creep.
        const Vec3 settled = car->transform().position();
        steps(250);
        const float moved = glm::length(car->transform().position() - settled);
        if (handbrake)
            EXPECT_LT(moved, 0.01f) << t.name << " creeps down the ramp";
        else
            EXPECT_GT(moved, 0.5f) << t.name << " should roll back without the handbrake";
    }
}

TEST_P(PlayerCarTest, HiddenCarPlacedAndShownStartsThereAtRest) {
    const CarTuning& t = playerCarTuning(GetParam());
    loadCar(t);
    car->setActive(false);
    steps(5);
    // The ground is still in the scene, so this shows that hiding the car takes its body out of
    // the simulation.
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
    // Stepping shows that the simulation accepts the new position rather than writing its old one
    // back.
    steps(2);
    EXPECT_NEAR(car->transform().position().x, -30.f, 0.01f);
    driving().press(Pedal::Accelerator);
    steps(100);
    EXPECT_GT(car->transform().position().x, -29.f) << "drives along its new heading (+X)";
    EXPECT_NEAR(car->transform().position().z, 5.f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(PlayerCars, PlayerCarTest, ::testing::Range(0, kPlayerCarCount));

TEST_F(CarFixture, FullThrottleRunsStraightOnAnyGroundSize) {
    for (float ground : {100.f, 6000.f}) {
        loadScene("road", [&](Scene& s) {
            flatGround(s, ground);
            // Starts near the rear edge to leave a long run ahead: at z = -45 on the 100 m ground,
            // 5 m from the edge behind and 95 m from the one in front.
            car = &buildCar(s, playerCarTuning(1), {.position = {0.f, 0.f, -ground * 0.45f}});
        });
        driving().press(Pedal::Accelerator);
        float worstYawRate = 0.f;
        for (int i = 0; i < 250; ++i) {
            steps(1);
            // Keeps the worst value of the whole run, because a weave that cancels out would leave
            // the final heading straight.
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
// Runs a fixed script of 280 steps in an engine of its own, so no state carries over from one call
// to the next.
Pose scriptedDrive() {
    Engine engine;
    engine.addSystem<PreferenceStore>();
    engine.addSystem<PhysicsWorld>();
    Entity* car = nullptr;
    // The callback fills in `car` when loadScene runs it, so the pointer is null until then.
    engine.scenes().registerScene("drive", [&](Scene& s) {
        Entity& g = s.createEntity("Ground");
        g.transform().setPosition({0.f, -0.5f, 0.f});
        g.addComponent<BoxCollider>(Vec3(400.f, 1.f, 400.f));
        car = &buildCar(s, playerCarTuning(1));
        buildCar(s, playerCarTuning(2), {.role = CarRole::Parked, .position = {3.f, 0.f, 25.f}});
    });
    engine.loadScene("drive");
    auto& pedals = giveOwnDrivingInput(*car);
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) engine.frame(Time::fixedDelta());
    };
    pedals.press(Pedal::Accelerator);
    holdSteering(pedals, 0.4f);
    run(120);
    pedals.release(Pedal::Accelerator);
    pedals.press(Pedal::Brake);
    run(40);
    pedals.release(Pedal::Brake);
    pedals.press(Pedal::Reverse);
    // The wheel is already gripped from the first call, so this one just moves it from 0.4 to full
    // left lock.
    holdSteering(pedals, -1.f);
    run(120);
    // The pose is copied out by value before the local engine, and the car with it, is destroyed.
    return {car->transform().position(), car->transform().rotation()};
}

TEST(CarDeterminism, SameInputsGiveTheSamePoses) {
    log::setQuiet(true);
    const Pose a = scriptedDrive();
    const Pose b = scriptedDrive();
    // Exact equality on purpose: a tolerance would hide small differences that grow over a longer
    // drive.
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.rotation, b.rotation);
    // Two cars that never moved would also match, so the distance from the origin has to show real
    // driving.
    EXPECT_GT(glm::length(a.position), 5.f) << "the script should really drive";
}

}  // namespace
