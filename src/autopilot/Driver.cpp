// Pedal work of the autopilot. The throttle ramps (0.1 a step, a slow fade on release) make the
// pedals coarse, so speed is kept in a band: the leg's pedal below it, nothing above it, the
// opposite pedal (which brakes) well above it. A stop brakes with the opposite pedal down to a
// crawl, then holds the brake, which cuts the throttle; a forward leg after that taps reverse
// once before it drives away.
#include "autopilot/Driver.h"

#include <algorithm>
#include <cmath>

namespace autopilot {

using platform::Vec2;

Driver::Driver(const level::Route& route, const GroundPose& start, const CarGeometry& car, DriverTuning tuning)
    : legs_(route.legs(start.position)), car_(car), tuning_(tuning) {
    if (legs_.empty())
        phase_ = Phase::Parked;
    else
        tracker_ = LegTracker(legs_[0], car_.wheelBase);
}

Decision Driver::step(const Observation& seen) {
    Decision d;
    switch (phase_) {
        case Phase::Driving:
            d = drive(seen);
            break;
        case Phase::BackingOff:
            d = backOff(seen);
            break;
        case Phase::Stopping:
            d = stop(seen);
            break;
        case Phase::Parked:
            d.pedals.brake = true;
            d.steering = lastSteering_;
            break;
    }
    // A brake value built up while braking stays in force while another pedal is held; only a
    // step with every pedal up clears it, so leaving the brake always passes through one.
    if (lastBrake_ && !d.pedals.brake && (d.pedals.accelerator || d.pedals.reverse)) d.pedals = {};
    lastBrake_ = d.pedals.brake;
    return d;
}

bool Driver::mustYield(const Observation& seen, bool reverse) {
    const Vec2 heading = level::headingVector(seen.pose.yaw);
    const Vec2 motion = reverse ? -heading : heading;
    const Vec2 right{motion.y, -motion.x};
    bool yield = false;
    for (const auto& [position, velocity] : seen.traffic) {
        if (glm::length(velocity) < tuning_.yieldSpeed) continue;
        const Vec2 rel = position - seen.pose.position;
        const float ahead = glm::dot(rel, motion), across = std::abs(glm::dot(rel, right));
        if (ahead > 0.f && ahead < tuning_.yieldAhead && across < tuning_.yieldAcross) yield = true;
    }
    waited_ = yield ? waited_ + seen.dt : 0.f;
    return yield && waited_ < tuning_.yieldPatience;
}

PursuitCommand Driver::follow(const Observation& seen, Decision& d) {
    const PursuitCommand cmd = tracker_.update(seen.pose, std::abs(seen.speed), car_, tuning_.pursuit);
    d.steering = std::clamp(cmd.steerDegrees / car_.maxSteerDegrees, -1.f, 1.f);
    lastSteering_ = d.steering;
    return cmd;
}

Decision Driver::drive(const Observation& seen) {
    const bool reverse = legs_[leg_].reverse;
    Decision d;
    const PursuitCommand cmd = follow(seen, d);
    if (cmd.remaining < tuning_.pursuit.stopTolerance) {
        phase_ = Phase::Stopping;
        stillFor_ = 0.f;
        return stop(seen);
    }

    yielding_ = mustYield(seen, reverse);
    const float target = yielding_ ? 0.f : cmd.speed;
    const float along = reverse ? -seen.speed : seen.speed;
    Pedals go, against;
    go.accelerator = !reverse;
    go.reverse = reverse;
    against.accelerator = reverse;
    against.reverse = !reverse;

    if (reverse) braked_ = false;  // pressing reverse frees the rear wheels
    if (braked_ && !yielding_) {
        if (releaseSteps_ < 2) {
            ++releaseSteps_;
            d.pedals.reverse = true;
            return d;
        }
        braked_ = false;
    }

    if (yielding_ && std::abs(along) < 0.3f && std::abs(seen.throttle) < tuning_.throttleZero) {
        d.pedals.brake = true;
        braked_ = true;
        releaseSteps_ = 0;
    } else if (along < target - tuning_.speedBand) {
        d.pedals = go;
    } else if (along > target + tuning_.brakeAbove) {
        d.pedals = against;
    } else if (along > target + tuning_.speedBand) {
        d.pedals = {};
    } else {
        // Inside the band: hold what we did, but never keep braking there.
        d.pedals = last_ == against ? Pedals{} : last_;
    }
    last_ = d.pedals;
    // Pushing against something (a kerb stone, a bumped car): back off a little and try again.
    pushing_ = d.pedals == go && std::abs(seen.speed) < tuning_.stuckSpeed ? pushing_ + seen.dt : 0.f;
    if (pushing_ > tuning_.stuckAfter) {
        phase_ = Phase::BackingOff;
        pushing_ = backing_ = 0.f;
    }
    return d;
}

Decision Driver::backOff(const Observation& seen) {
    const bool reverse = legs_[leg_].reverse;
    Decision d;
    d.pedals.accelerator = reverse;
    d.pedals.reverse = !reverse;
    backing_ += seen.dt;
    if (backing_ >= tuning_.backOffFor) {
        phase_ = Phase::Driving;
        last_ = {};
    }
    return d;
}

Decision Driver::stop(const Observation& seen) {
    const bool reverse = legs_[leg_].reverse;
    Decision d;
    follow(seen, d);
    const float along = reverse ? -seen.speed : seen.speed;
    if (along > 0.45f) {
        // Still rolling on: the opposite pedal brakes.
        d.pedals.accelerator = reverse;
        d.pedals.reverse = !reverse;
    } else {
        // The brake cuts the throttle and holds the car.
        d.pedals.brake = true;
        braked_ = true;
        releaseSteps_ = 0;
    }
    last_ = d.pedals;
    stillFor_ = std::abs(seen.speed) < tuning_.stoppedSpeed ? stillFor_ + seen.dt : 0.f;
    if (stillFor_ >= tuning_.stoppedFor && d.pedals.brake) {
        ++leg_;
        if (leg_ >= legs_.size()) {
            phase_ = Phase::Parked;
        } else {
            tracker_ = LegTracker(legs_[leg_], car_.wheelBase);
            phase_ = Phase::Driving;
            last_ = {};
        }
    }
    return d;
}

}  // namespace autopilot
