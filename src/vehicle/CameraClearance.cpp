// Camera clearance: only static scenery counts. Moving cars pass between the camera and the car
// too often to push the view about, and a parked car is lower than the camera's line.
#include "vehicle/CameraClearance.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

using platform::Vec3;

namespace {

struct Tuning {
    float margin = 0.4f;   // kept between the camera and what it would touch (the near plane)
    float nearest = 1.5f;  // the camera never comes closer to the pivot than this
    float probe = 1.2f;    // radius of the ring of rays around the wanted spot
    float inRate = 10.f;   // per second, easing in ahead of an obstacle
    float outRate = 2.f;   // per second, easing back out
    int castsPerRay = 4;   // moving bodies in the way are stepped over at most this often
};
constexpr Tuning kTuning;

// Distance along the segment to the first static solid, or the segment's length.
float clearTo(const platform::PhysicsWorld& world, const Vec3& from, const Vec3& to, const platform::RigidBody* car) {
    const Vec3 span = to - from;
    const float length = glm::length(span);
    if (length < 1e-4f) return length;
    const Vec3 dir = span / length;
    float travelled = 0.f;
    const platform::RigidBody* skip = car;
    for (int i = 0; i < kTuning.castsPerRay; ++i) {
        platform::RaycastHit hit;
        if (!world.raycast(from + dir * travelled, dir, length - travelled, &hit, skip)) return length;
        travelled += hit.distance;
        const bool moving = hit.rigidbody && hit.rigidbody != car && !hit.rigidbody->isKinematic();
        if (!moving) return travelled;
        skip = hit.rigidbody;
        travelled += 0.05f;
    }
    return length;
}

}  // namespace

Vec3 CameraClearance::place(const Vec3& pivot, const Vec3& wanted, const platform::RigidBody* car, float dt) {
    const Vec3 span = wanted - pivot;
    const float full = glm::length(span);
    const platform::PhysicsWorld* world = platform::PhysicsWorld::current();
    if (!world || full < kTuning.nearest) {
        reach_ = full;
        return wanted;
    }
    const Vec3 dir = span / full;
    const auto limit = [&](float clear) { return std::clamp(clear - kTuning.margin, kTuning.nearest, full); };
    // Hard: never past the first thing on the line itself.
    const float hard = limit(clearTo(*world, pivot, wanted, car));
    // Soft: the ring around the wanted spot, which meets a corner before the line does.
    const Vec3 side = glm::length(glm::cross(dir, platform::kUp)) > 1e-3f
                          ? glm::normalize(glm::cross(dir, platform::kUp))
                          : platform::kRight;
    const Vec3 up = glm::cross(side, dir);
    float soft = hard;
    for (const Vec3& offset : std::array<Vec3, 4>{side, -side, up, -up}) {
        const Vec3 spot = wanted + offset * kTuning.probe;
        const float clear = clearTo(*world, pivot, spot, car);
        // The share of the way to that spot that is clear, as a distance along the line.
        soft = std::min(soft, limit(full * clear / glm::length(spot - pivot)));
    }
    if (reach_ < 0.f) reach_ = soft;
    const float rate = soft < reach_ ? kTuning.inRate : kTuning.outRate;
    reach_ += (soft - reach_) * (1.f - std::exp(-rate * dt));
    reach_ = std::min({reach_, hard, full});
    return pivot + dir * reach_;
}
