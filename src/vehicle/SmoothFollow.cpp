// Damped chase: yaw by the shorter way round, height linearly, then look at the car.
#include "vehicle/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

using namespace platform;

namespace {
// The clearance ray starts here above the car's origin, about its roof.
constexpr float kPivotHeight = 1.2f;

float lerpAngle(float a, float b, float t) {
    float delta = std::fmod(b - a, 360.f);
    if (delta < 0.f) delta += 360.f;
    if (delta > 180.f) delta -= 360.f;
    return a + delta * std::clamp(t, 0.f, 1.f);
}

// The way the car's nose points over the ground, which stays put however the body pitches or
// rolls over a kerb (Euler angles swap yaw for pitch and roll near the vertical).
float headingOf(const Quat& rotation, float otherwise) {
    const Vec3 nose = rotation * kForward;
    if (nose.x * nose.x + nose.z * nose.z < 1e-4f) return otherwise;
    return glm::degrees(std::atan2(nose.x, nose.z));
}
}  // namespace

void SmoothFollow::onStart() {
    playerNumber = save::readInt(save::kPlayerNumber);
    // A number outside the roster drives car 0 (the level controller's fallback): follow it.
    if (playerNumber < 0 || std::size_t(playerNumber) >= targets.size()) {
        log::warning("SmoothFollow: no target for playerNumber " + std::to_string(playerNumber) + "; following car 0");
        playerNumber = 0;
    }
    target = std::size_t(playerNumber) < targets.size() ? targets[std::size_t(playerNumber)] : Ref<Entity>();
}

void SmoothFollow::onLateFrame() {
    Entity* car = target.get();
    if (!car) return;
    if (!placed_) {
        yaw_ = transform().eulerAngles().y;
        height_ = transform().position().y;
        placed_ = true;
    }
    // The car as it is drawn this frame, between its last two physics steps.
    const Vec3 carPos = car->transform().drawnPosition();
    const float wantedYaw = headingOf(car->transform().drawnRotation(), yaw_);
    const float wantedHeight = carPos.y + height;
    yaw_ = lerpAngle(yaw_, wantedYaw, rotationDamping * Time::delta());
    height_ = height_ + (wantedHeight - height_) * std::clamp(heightDamping * Time::delta(), 0.f, 1.f);
    const Vec3 heading = quatFromEuler({0.f, yaw_, 0.f}) * kForward;
    Vec3 pos = carPos - heading * distance;
    pos.y = height_;
    const Vec3 pivot = carPos + kUp * kPivotHeight;
    const Vec3 at = clearance_.place(pivot, pos, car->getComponent<RigidBody>(), Time::delta());
    transform().setPosition(at);
    // Pulled in towards the car, the camera keeps the look it would have had, so the car stays
    // where it was in the picture, only nearer.
    transform().lookAt(at + (carPos + heading * lookAhead - pos), kUp);
}
