// The autopilot's driving law, free of the engine: pure-pursuit steering along one leg of a route
// (forward or reversing) and the speed the car should have at each point. The component that
// works the pedals and the wheel, and the level checks that sweep a car along every route, both
// use it, so a route that passes the checks is one the autopilot can drive.
#pragma once

#include "level/Route.h"

namespace autopilot {

// The car as the driving law sees it; the centre is midway between the axles.
struct CarGeometry {
    float length = 4.6f;
    float width = 1.9f;
    float wheelBase = 2.7f;
    float maxSteerDegrees = 30.f;
};

struct GroundPose {
    platform::Vec2 position{0.f};  // centre, world x and z
    float yaw = 0.f;               // degrees, 0 along +Z, 90 along +X
};

struct PursuitTuning {
    float lookAheadMin = 2.6f;        // metres, forward
    float lookAheadPerSpeed = 0.45f;  // extra metres per m/s, forward
    float lookAheadMax = 7.f;
    float lookAheadReverse = 2.4f;
    float cruiseSpeed = 7.f;  // m/s on long straight legs
    float reverseSpeed = 2.2f;
    float manoeuvreSpeed = 2.6f;  // legs shorter than kManoeuvreLength
    float manoeuvreLength = 14.f;
    float deceleration = 1.2f;  // m/s^2 planned for stopping at a leg's end
    float lateralAcceleration = 1.6f;
    float minSpeed = 0.7f;        // never plan slower than this before the stop zone
    float stopTolerance = 0.35f;  // metres from a leg's end that count as there
};

struct PursuitCommand {
    float steerDegrees = 0.f;  // front wheel angle, + turns right
    float speed = 0.f;         // wanted speed along the leg's direction, >= 0
    float remaining = 0.f;     // metres left on the leg
};

// Follows one leg. Backing up, the reference point is the rear axle, which moves along the car's
// heading and keeps the pursuit stable; the leg describes the car's centre, so the tracker follows
// that path moved half a wheelbase along itself. Going forward the centre is the reference.
class LegTracker {
public:
    LegTracker() = default;
    LegTracker(level::Leg leg, float wheelBase);

    // Advances the progress along the leg from the car's pose and returns what to do.
    PursuitCommand update(const GroundPose& pose, float speed, const CarGeometry& car, const PursuitTuning& tuning);
    bool reverse() const { return leg_.reverse; }
    float progress() const { return progress_; }
    float length() const { return length_; }
    const level::Leg& leg() const { return leg_; }

private:
    level::Leg leg_;
    std::vector<platform::Vec2> axlePath_;
    float halfBase_ = 1.35f;
    float length_ = 0.f;
    float progress_ = 0.f;
};

// One step of a kinematic bicycle model (for checks and tests): `speed` is signed, + forward.
GroundPose stepKinematic(const GroundPose& pose, float speed, float steerDegrees, float dt, float wheelBase);

}  // namespace autopilot
