// The autopilot's pedal and steering decisions on a stand-in car that has the input component's
// throttle ramps (0.1 a step, the accelerating fade on release, a brake that freezes the throttle
// and locks the rear wheels until reverse is pressed or the car rolls forward past 5 mph): it
// parks in shipped levels of every kind, and waits for moving traffic across its path.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "autopilot/Driver.h"
#include "level/LevelFile.h"
#include "level/LevelGeometry.h"

namespace {

using autopilot::Decision;
using autopilot::Driver;
using autopilot::GroundPose;
using autopilot::Observation;
using platform::Vec2;

// Throttle and brake as the player's input component ramps them, driving a point-mass car.
struct PedalCar {
    GroundPose pose;
    float speed = 0.f, throttle = 0.f, fade = 0.f, brakeValue = 0.f;
    bool rearLocked = false;
    bool wedged = false;  // something in front holds the car: it cannot move forward
    autopilot::CarGeometry geometry{4.6f, 1.9f, 2.7f, 30.f};
    static constexpr float kStep = 0.02f, kFiveMph = 2.235f;

    void step(const Decision& d) {
        const auto& p = d.pedals;
        // One branch, in the input's priority: accelerator, brake, reverse, none.
        if (p.accelerator) {
            fade = 0.f;
            throttle = std::min(1.f, throttle + 0.1f);
        } else if (p.brake) {
            brakeValue = std::min(1.f, brakeValue + 0.1f);
        } else if (p.reverse) {
            fade = 0.f;
            throttle = std::max(-1.f, throttle - 0.1f);
        } else {
            fade += kStep;
            throttle = throttle * (1.f - std::clamp(fade, 0.f, 1.f));
            brakeValue = 0.f;  // only released pedals clear a brake value
        }
        // The driving model: a negative throttle brakes above 5 mph forward and releases a rear
        // lock; below it drives backwards. Any brake value locks the rear wheels.
        float accel = 0.f;
        if (throttle > 0.f) accel += 3.5f * throttle;
        if (throttle < 0.f) {
            accel -= (speed > kFiveMph ? 7.f : 2.5f) * -throttle;
            rearLocked = false;
        }
        if (speed > kFiveMph) rearLocked = false;
        if (brakeValue > 0.f) rearLocked = true;
        accel -= 0.4f * speed;  // rolling resistance and drag
        const float before = speed;
        speed += accel * kStep;
        if (rearLocked) {
            // Locked rear wheels scrub off speed and hold the car against what the engine gives.
            const float grip = 6.f * kStep;
            speed = std::abs(speed) <= grip ? 0.f : speed - std::copysign(grip, speed);
            if (before == 0.f) speed = 0.f;
        }
        if (before != 0.f && std::signbit(before) != std::signbit(speed) && rearLocked) speed = 0.f;
        if (wedged) speed = std::min(speed, 0.f);
        pose = autopilot::stepKinematic(pose, speed, d.steering * geometry.maxSteerDegrees, kStep, geometry.wheelBase);
    }
};

struct Outcome {
    bool parked = false;
    float seconds = 0.f;
    GroundPose end;
};

Outcome drive(const level::LevelData& level, const std::vector<std::pair<Vec2, Vec2>>& traffic = {},
              float limit = 300.f) {
    PedalCar car;
    car.pose = {level::groundOf(level.startPosition), level.startYaw};
    Driver driver(level.route, car.pose, car.geometry);
    Outcome run;
    for (; run.seconds < limit && !driver.parked(); run.seconds += PedalCar::kStep) {
        Observation seen;
        seen.pose = car.pose;
        seen.speed = car.speed;
        seen.throttle = car.throttle;
        seen.dt = PedalCar::kStep;
        seen.traffic = traffic;
        car.step(driver.step(seen));
    }
    run.parked = driver.parked() && std::abs(car.speed) < 0.1f;
    run.end = car.pose;
    return run;
}

class DriverParks : public ::testing::TestWithParam<int> {};

TEST_P(DriverParks, InTheLastMarker) {
    const auto loaded = level::loadLevelFile(level::levelFilePath(level::levelsDirectory(), GetParam()));
    ASSERT_TRUE(loaded) << loaded.error;
    const level::LevelData& level = *loaded.value;
    const Outcome run = drive(level);
    ASSERT_TRUE(run.parked) << "still driving after " << run.seconds << " s at (" << run.end.position.x << ", "
                            << run.end.position.y << ")";
    const level::GroundBox body{run.end.position, {0.95f, 2.3f}, run.end.yaw, "car"};
    EXPECT_TRUE(level::overlaps(body, level::footprintOf(level.markers.back(), "last marker")))
        << "parked at (" << run.end.position.x << ", " << run.end.position.y << ") yaw " << run.end.yaw;
    EXPECT_LT(run.seconds, level.levelTime * 60.f * 0.5f) << "three stars within reach";
}

// A bay nose first, backing into a bay, the lot's kerb, a city kerb, the longest route.
INSTANTIATE_TEST_SUITE_P(Kinds, DriverParks, ::testing::Values(1, 5, 6, 10, 11, 15, 20, 22, 27, 30));

TEST(Driver, WaitsForMovingTrafficAcrossItsPath) {
    const auto loaded = level::loadLevelFile(level::levelFilePath(level::levelsDirectory(), 1));
    ASSERT_TRUE(loaded);
    level::LevelData level = *loaded.value;
    PedalCar car;
    car.pose = {level::groundOf(level.startPosition), level.startYaw};
    Driver driver(level.route, car.pose, car.geometry);
    // A car crossing 10 m ahead, still moving: the driver stops short and waits.
    const Vec2 ahead = car.pose.position + level::headingVector(car.pose.yaw) * 10.f;
    float waited = 0.f;
    for (int i = 0; i < 400; ++i) {
        Observation seen{car.pose, car.speed, car.throttle, PedalCar::kStep, {{ahead, {0.f, 3.f}}}};
        car.step(driver.step(seen));
        if (driver.yielding()) waited += PedalCar::kStep;
    }
    EXPECT_GT(waited, 6.f);
    EXPECT_LT(glm::length(car.pose.position - level::groundOf(level.startPosition)), 6.f) << "it did not drive into it";
    EXPECT_LT(std::abs(car.speed), 0.1f);
    // Standing traffic does not hold it up.
    for (int i = 0; i < 400; ++i) {
        Observation seen{car.pose, car.speed, car.throttle, PedalCar::kStep, {{ahead + Vec2(0.f, 30.f), {0.f, 0.f}}}};
        car.step(driver.step(seen));
    }
    EXPECT_FALSE(driver.yielding());
    EXPECT_GT(glm::length(car.pose.position - level::groundOf(level.startPosition)), 8.f);
}

TEST(Driver, BacksOffWhenPushingWithoutMovingAndCarriesOn) {
    const auto loaded = level::loadLevelFile(level::levelFilePath(level::levelsDirectory(), 2));
    ASSERT_TRUE(loaded);
    const level::LevelData& level = *loaded.value;
    PedalCar car;
    car.pose = {level::groundOf(level.startPosition), level.startYaw};
    car.wedged = true;
    Driver driver(level.route, car.pose, car.geometry);
    bool backedOff = false;
    float t = 0.f;
    for (; t < 120.f && !driver.parked(); t += PedalCar::kStep) {
        if (t > 8.f) car.wedged = false;  // the obstacle gives way
        const Observation seen{car.pose, car.speed, car.throttle, PedalCar::kStep, {}};
        car.step(driver.step(seen));
        backedOff = backedOff || (driver.phase() == Driver::Phase::BackingOff && car.speed < -0.1f);
    }
    EXPECT_TRUE(backedOff) << "it rolled back from what held it";
    EXPECT_TRUE(driver.parked()) << "and then drove the route after all";
    const level::GroundBox body{car.pose.position, {0.95f, 2.3f}, car.pose.yaw, "car"};
    EXPECT_TRUE(level::overlaps(body, level::footprintOf(level.markers.back(), "last marker")));
}

}  // namespace
