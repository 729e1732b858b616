// Pure pursuit: aim at a point a look-ahead distance further along the leg and steer onto the
// circle through it. Reversing aims along the car's backward direction with the steering
// mirrored, which is how a driver looking over the shoulder steers.
#include "autopilot/Pursuit.h"

#include <algorithm>
#include <cmath>

namespace autopilot {

using platform::Vec2;

LegTracker::LegTracker(level::Leg leg, float wheelBase) : leg_(std::move(leg)), halfBase_(wheelBase * 0.5f) {
    const std::vector<Vec2>& p = leg_.points;
    // Backing up, the rear axle leads and is the point that follows the path (moved half a
    // wheelbase back along it). Going forward the centre follows it: that swings the car wide
    // enough round the corners of the lot.
    if (!leg_.reverse) halfBase_ = 0.f;
    const float shift = halfBase_;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i == 0 ? 0 : i - 1], b = p[std::min(i + 1, p.size() - 1)];
        const Vec2 d = b - a;
        const float len = glm::length(d);
        axlePath_.push_back(len > 1e-6f ? p[i] + d / len * shift : p[i]);
    }
    length_ = level::polylineLength(axlePath_);
}

PursuitCommand LegTracker::update(const GroundPose& pose, float speed, const CarGeometry& car, const PursuitTuning& t) {
    PursuitCommand cmd;
    // Progress only moves forward, and only within a short window, so a leg that comes back past
    // itself is followed in order.
    const Vec2 heading = level::headingVector(pose.yaw);
    const Vec2 axle = pose.position - heading * halfBase_;
    progress_ = std::max(progress_, level::projectOnPolyline(axlePath_, axle, progress_ - 0.5f, progress_ + 6.f));
    cmd.remaining = std::max(0.f, length_ - progress_);

    const Vec2 motion = leg_.reverse ? -heading : heading;
    const float look = leg_.reverse ? t.lookAheadReverse
                                    : std::clamp(t.lookAheadMin + t.lookAheadPerSpeed * std::abs(speed), t.lookAheadMin,
                                                 t.lookAheadMax);
    const Vec2 aim = level::pointAlong(axlePath_, progress_ + look) - axle;
    const Vec2 right{motion.y, -motion.x};
    const float lateral = glm::dot(aim, right), along = glm::dot(aim, motion);
    const float dist = std::max(0.5f, glm::length(aim));
    const float alpha = std::atan2(lateral, along);
    const float curvature = 2.f * std::sin(alpha) / dist;
    float steer = glm::degrees(std::atan(car.wheelBase * curvature));
    if (leg_.reverse) steer = -steer;
    cmd.steerDegrees = std::clamp(steer, -car.maxSteerDegrees, car.maxSteerDegrees);

    // Speed: the leg's pace, slower in bends, and a braking curve into the leg's end.
    float v = leg_.reverse ? t.reverseSpeed : (length_ < t.manoeuvreLength ? t.manoeuvreSpeed : t.cruiseSpeed);
    v = std::min(v, std::sqrt(t.lateralAcceleration / std::max(std::abs(curvature), 1e-3f)));
    const float toStop = std::max(0.f, cmd.remaining - t.stopTolerance * 0.5f);
    v = std::min(v, std::max(std::sqrt(2.f * t.deceleration * toStop), toStop > t.stopTolerance ? t.minSpeed : 0.f));
    cmd.speed = std::max(0.f, v);
    return cmd;
}

GroundPose stepKinematic(const GroundPose& pose, float speed, float steerDegrees, float dt, float wheelBase) {
    const Vec2 heading = level::headingVector(pose.yaw);
    Vec2 rear = pose.position - heading * (wheelBase * 0.5f);
    rear += heading * (speed * dt);
    GroundPose next;
    next.yaw = pose.yaw + glm::degrees(speed * std::tan(glm::radians(steerDegrees)) / wheelBase * dt);
    next.position = rear + level::headingVector(next.yaw) * (wheelBase * 0.5f);
    return next;
}

}  // namespace autopilot
