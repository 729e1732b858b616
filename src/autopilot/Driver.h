// The autopilot's decisions, one physics step at a time: which pedals to hold and where the
// steering should point, from what a driver can see (the car's pose and speed, where the throttle
// foot is, other traffic). Free of the engine so it can be tested on a kinematic car; the
// Autopilot component turns its decisions into presses and drags on the real controls.
#pragma once

#include <vector>

#include "autopilot/Pursuit.h"

namespace autopilot {

struct Pedals {
    bool accelerator = false;
    bool reverse = false;
    bool brake = false;
    bool operator==(const Pedals&) const = default;
};

struct Observation {
    GroundPose pose;
    float speed = 0.f;     // m/s along the car's heading, negative backing up
    float throttle = 0.f;  // the input's ramped throttle, -1 .. 1
    float dt = 0.02f;
    // Moving traffic nearby: positions and velocities on the ground.
    std::vector<std::pair<platform::Vec2, platform::Vec2>> traffic;
};

struct Decision {
    Pedals pedals;
    float steering = 0.f;  // wanted front-wheel input, -1 .. 1
};

struct DriverTuning {
    PursuitTuning pursuit;
    float speedBand = 0.25f;     // m/s either side of the wanted speed before a pedal changes
    float brakeAbove = 0.9f;     // m/s too fast before the opposite pedal brakes
    float stoppedSpeed = 0.06f;  // m/s that count as standing still
    float stoppedFor = 0.3f;     // seconds standing still before the next leg
    float throttleZero = 0.06f;  // |throttle| taken as released
    float yieldAhead = 16.f;     // metres ahead in which moving traffic makes the car wait
    float yieldAcross = 7.f;     // metres either side of the car's path
    float yieldSpeed = 0.8f;     // m/s: slower traffic is treated as standing
    float yieldPatience = 10.f;  // seconds of waiting before carrying on regardless
    float stuckAfter = 3.f;      // seconds pushing without moving before backing off
    float stuckSpeed = 0.15f;    // m/s that count as not moving while pushing
    float backOffFor = 1.2f;     // seconds of backing off, wheel straight
};

class Driver {
public:
    enum class Phase { Driving, BackingOff, Stopping, Parked };

    Driver(const level::Route& route, const GroundPose& start, const CarGeometry& car, DriverTuning tuning = {});

    Decision step(const Observation& seen);

    Phase phase() const { return phase_; }
    bool parked() const { return phase_ == Phase::Parked; }
    std::size_t legIndex() const { return leg_; }
    std::size_t legCount() const { return legs_.size(); }
    bool yielding() const { return yielding_; }

private:
    PursuitCommand follow(const Observation& seen, Decision& d);
    Decision drive(const Observation& seen);
    Decision stop(const Observation& seen);
    Decision backOff(const Observation& seen);
    bool mustYield(const Observation& seen, bool reverse);

    std::vector<level::Leg> legs_;
    CarGeometry car_;
    DriverTuning tuning_;
    LegTracker tracker_;
    std::size_t leg_ = 0;
    Phase phase_ = Phase::Driving;
    float stillFor_ = 0.f;
    float waited_ = 0.f;
    bool yielding_ = false;
    bool braked_ = false;   // the handbrake lock may still hold the rear wheels
    int releaseSteps_ = 0;  // steps of reverse that free a locked rear axle
    float lastSteering_ = 0.f;
    Pedals last_;
    bool lastBrake_ = false;
    float pushing_ = 0.f;  // seconds the leg's pedal has been held with the car not moving
    float backing_ = 0.f;
};

}  // namespace autopilot
