// The thirty shipped levels: each loads, starts clear of everything solid, has its markers on
// open ground, and a car driven along its route by the autopilot's own steering law (on a
// kinematic model, the largest car of the roster) reaches every marker in order without
// touching a parked car, a vehicle, a building or a pavement, and stops in the last marker.
#include <algorithm>
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "autopilot/Pursuit.h"
#include "content/CarModels.h"
#include "level/LevelFile.h"
#include "level/LevelGeometry.h"
#include "level/SceneManagerScript.h"
#include "platform/render/MeshBuilder.h"
#include "save/PrefKeys.h"

namespace {

using autopilot::GroundPose;
using level::GroundBox;
using platform::Vec2;

// The biggest footprint and the longest wheelbase of the five player cars. The mirrors stand out
// above the other cars' bodies, so the width counted is the body's.
constexpr float kMirrors = 0.2f;
const autopilot::CarGeometry& designCar() {
    static const autopilot::CarGeometry car = [] {
        autopilot::CarGeometry c{0.f, 0.f, 0.f, 30.f};
        for (int i = 0; i < content::models::kPlayerCarCount; ++i) {
            const content::CarModel& m = content::models::playerCar(i);
            c.length = std::max(c.length, m.boundsSize.z);
            c.width = std::max(c.width, m.boundsSize.x - kMirrors);
            c.wheelBase = std::max(c.wheelBase, m.wheelPositions[0].z - m.wheelPositions[2].z);
        }
        return c;
    }();
    return car;
}

constexpr float kClearance = 0.1f;     // metres kept from anything solid
constexpr float kKerbOverhang = 0.5f;  // a body may reach this far over a kerb, never a wheel
constexpr float kTouching = 0.05f;     // things may stand side by side, as terraced houses do

struct Drive {
    bool ok = true;
    std::string problem;
    float seconds = 0.f;
    float metres = 0.f;
    std::size_t markersReached = 0;
    GroundPose end;
};

GroundBox carBox(const GroundPose& p, const autopilot::CarGeometry& car) {
    return {p.position, {car.width * 0.5f, car.length * 0.5f}, p.yaw, "car"};
}

std::string describe(const GroundPose& p) {
    std::ostringstream s;
    s << "(" << p.position.x << ", " << p.position.y << ") yaw " << p.yaw;
    return s.str();
}

// Drives the route kinematically, the way the autopilot steers, and reports the first fault.
Drive driveRoute(const level::LevelData& level, const std::vector<GroundBox>& solid,
                 const std::vector<GroundBox>& keepOff) {
    Drive d;
    const autopilot::PursuitTuning tuning;
    GroundPose pose{level::groundOf(level.startPosition), level.startYaw};
    constexpr float dt = 0.05f;
    for (const level::Leg& leg : level.route.legs(pose.position)) {
        autopilot::LegTracker tracker(leg, designCar().wheelBase);
        float speed = 0.f;
        for (int step = 0;; ++step) {
            if (step > 20000) {
                d.ok = false;
                d.problem = "a leg never ends at " + describe(pose);
                return d;
            }
            const autopilot::PursuitCommand cmd = tracker.update(pose, speed, designCar(), tuning);
            if (cmd.remaining < tuning.stopTolerance && speed < 0.05f) break;
            speed += std::clamp(cmd.speed - speed, -3.f * dt, 2.f * dt);
            pose = autopilot::stepKinematic(pose, leg.reverse ? -speed : speed, cmd.steerDegrees, dt,
                                            designCar().wheelBase);
            d.seconds += dt;
            d.metres += speed * dt;
            const GroundBox body = carBox(pose, designCar());
            for (const GroundBox& o : solid)
                if (overlaps(body, o)) {
                    d.ok = false;
                    d.problem = "touches " + o.what + " at " + describe(pose);
                    return d;
                }
            for (const GroundBox& o : keepOff)
                if (overlaps(level::grown(body, -kKerbOverhang), o)) {
                    d.ok = false;
                    d.problem = "drives onto " + o.what + " at " + describe(pose);
                    return d;
                }
            if (d.markersReached < level.markers.size() &&
                overlaps(body, level::footprintOf(level.markers[d.markersReached], "marker")))
                ++d.markersReached;
        }
        // A leg must end where the route says, or the next one starts from somewhere else.
        const float miss = glm::length(pose.position - leg.points.back());
        if (miss > 0.6f) {
            d.ok = false;
            d.problem = "stops " + std::to_string(miss) + " m from the end of a leg, at " + describe(pose);
            return d;
        }
    }
    d.end = pose;
    return d;
}

class ShippedLevel : public ::testing::TestWithParam<int> {
protected:
    static const level::EnvironmentData& environment(level::Environment e) {
        static const auto lot = level::loadEnvironmentFile(
            level::environmentFilePath(level::levelsDirectory(), level::Environment::ParkingLot));
        static const auto city =
            level::loadEnvironmentFile(level::environmentFilePath(level::levelsDirectory(), level::Environment::City));
        const auto& loaded = e == level::Environment::City ? city : lot;
        EXPECT_TRUE(loaded) << loaded.error;
        static const level::EnvironmentData empty;
        return loaded ? *loaded.value : empty;
    }
};

TEST(ShippedLevels, DesignCarIsARealCar) {
    EXPECT_GT(designCar().length, 3.5f);
    EXPECT_LT(designCar().length, 5.5f);
    EXPECT_GT(designCar().wheelBase, 2.f);
    RecordProperty("design_car", std::to_string(designCar().length) + " x " + std::to_string(designCar().width));
}

TEST_P(ShippedLevel, LoadsAndItsRouteReachesEveryMarker) {
    const int n = GetParam();
    const auto loaded = level::loadLevelFile(level::levelFilePath(level::levelsDirectory(), n));
    ASSERT_TRUE(loaded) << loaded.error;
    const level::LevelData& level = *loaded.value;
    EXPECT_EQ(level.number, n);
    EXPECT_EQ(level.environment == level::Environment::City, save::isLondonLevel(n));
    EXPECT_GE(level.levelTime, 1.f) << "levels last a minute or more";
    EXPECT_LE(level.levelTime, 4.f) << "and four minutes at most";
    const level::EnvironmentData& env = environment(level.environment);
    const std::vector<GroundBox> solid = [&] {
        std::vector<GroundBox> s = level::solidObstacles(level, env);
        for (GroundBox& b : s) b = level::grown(b, kClearance);
        return s;
    }();
    const std::vector<GroundBox> keepOff = level::keepOffAreas(env);

    const GroundPose start{level::groundOf(level.startPosition), level.startYaw};
    for (const GroundBox& o : solid)
        EXPECT_FALSE(overlaps(carBox(start, designCar()), o)) << "the start pose is inside " << o.what;
    for (std::size_t i = 0; i < level.markers.size(); ++i)
        for (const GroundBox& o : solid)
            EXPECT_FALSE(overlaps(level::footprintOf(level.markers[i], "marker"), o))
                << "markers[" << i << "] is inside " << o.what;
    if (n == 1) {
        // The tutorial puts the car at its own pose with the level's heading: room all round it.
        const GroundPose tutorial{level::groundOf(SceneManagerScript::kTutorialPosition), level.startYaw};
        for (const GroundBox& o : solid)
            EXPECT_FALSE(overlaps(level::grown(carBox(tutorial, designCar()), 2.f), o))
                << "the tutorial pose is next to " << o.what;
    }

    const Drive drive = driveRoute(level, solid, keepOff);
    ASSERT_TRUE(drive.ok) << "level " << n << ": the route " << drive.problem;
    EXPECT_EQ(drive.markersReached, level.markers.size())
        << "level " << n << " reaches only " << drive.markersReached << " markers";
    EXPECT_TRUE(overlaps(carBox(drive.end, designCar()), level::footprintOf(level.markers.back(), "last marker")))
        << "level " << n << " ends at " << describe(drive.end) << ", outside the last marker";
    // Stars should mean something: a tidy drive leaves more than half the time.
    EXPECT_LT(drive.seconds * 1.5f, level.levelTime * 60.f * 0.5f)
        << "level " << n << " takes " << drive.seconds << " s of its " << level.levelTime * 60.f;
    RecordProperty("route_seconds", std::to_string(drive.seconds));
}

// Nothing solid stands inside anything else: no car parked through another, into a lamp post or
// a house, and no computer car waiting inside a parked one.
TEST_P(ShippedLevel, NothingSolidStandsInsideAnythingElse) {
    const int n = GetParam();
    const auto loaded = level::loadLevelFile(level::levelFilePath(level::levelsDirectory(), n));
    ASSERT_TRUE(loaded) << loaded.error;
    const level::LevelData& level = *loaded.value;
    std::vector<GroundBox> solid = level::solidObstacles(level, environment(level.environment));
    for (std::size_t i = 0; i < level.computerCars.size(); ++i)
        solid.push_back(
            level::footprintOf(level.computerCars[i].car, "computerCars[" + std::to_string(i) + "] waiting"));
    for (std::size_t a = 0; a < solid.size(); ++a)
        for (std::size_t b = a + 1; b < solid.size(); ++b)
            EXPECT_FALSE(overlaps(level::grown(solid[a], -kTouching), level::grown(solid[b], -kTouching)))
                << "level " << n << ": " << solid[a].what << " stands inside " << solid[b].what;
}

INSTANTIATE_TEST_SUITE_P(All, ShippedLevel, ::testing::Range(1, 31),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

TEST(ShippedLevels, RouteTimesGrowWithTheLevels) {
    // The curve a player feels: the first five are short, the last of each environment long.
    auto length = [](int n) {
        const auto l = level::loadLevelFile(level::levelFilePath(level::levelsDirectory(), n));
        return l ? level::polylineLength([&] {
            std::vector<Vec2> pts{level::groundOf(l.value->startPosition)};
            for (const auto& w : l.value->route.points) pts.push_back(w.at);
            return pts;
        }())
                 : 0.f;
    };
    float early = 0.f;
    for (int n = 1; n <= 5; ++n) early = std::max(early, length(n));
    EXPECT_GT(length(20), early * 1.5f);
    EXPECT_GT(length(30), length(21) * 3.f);
}

}  // namespace

namespace {

// The tutorial's first lesson is "hold to drive" from its own pose: straight on must lead
// towards the bay, not off the lot, yet far enough that the lesson's drives do not park the car
// (the finish stays live during the lesson, and a player holds the pedal for seconds).
TEST(ShippedLevels, LevelOnesFirstMarkerLiesAheadOfTheTutorialPose) {
    const auto l = level::loadLevelFile(level::levelFilePath(level::levelsDirectory(), 1));
    ASSERT_TRUE(l) << l.error;
    const platform::Vec3 pose = SceneManagerScript::kTutorialPosition;
    const float yaw = glm::radians(l.value->startYaw);
    const Vec2 ahead{std::sin(yaw), std::cos(yaw)};
    const Vec2 toMarker = level::groundOf(l.value->markers.front().position) - level::groundOf(pose);
    EXPECT_GT(glm::dot(toMarker, ahead), 20.f) << "the marker should be ahead, beyond the lesson's drives";
    EXPECT_LT(std::abs(ahead.x * toMarker.y - ahead.y * toMarker.x), 2.f) << "and straight on";
}

}  // namespace
