// Damped chase: yaw by the shorter way round, height linearly, then look at the car.
#include "vehicle/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "progress/PrefKeys.h"
#include "progress/Store.h"

using namespace platform;

namespace {
float lerpAngle(float a, float b, float t) {
    float delta = std::fmod(b - a, 360.f);
    if (delta < 0.f) delta += 360.f;
    if (delta > 180.f) delta -= 360.f;
    return a + delta * std::clamp(t, 0.f, 1.f);
}
}  // namespace

void SmoothFollow::onStart() {
    playerNumber = progress::readInt(progress::kPlayerNumber);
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
    // The car as it is drawn this frame, between its last two physics steps.
    const Vec3 carPos = car->transform().drawnPosition();
    const float wantedYaw = eulerFromQuat(car->transform().drawnRotation()).y;
    const float wantedHeight = carPos.y + height;
    float yaw = transform().eulerAngles().y;
    float h = transform().position().y;
    yaw = lerpAngle(yaw, wantedYaw, rotationDamping * Time::delta());
    h = h + (wantedHeight - h) * std::clamp(heightDamping * Time::delta(), 0.f, 1.f);
    Vec3 pos = carPos - quatFromEuler({0.f, yaw, 0.f}) * kForward * distance;
    pos.y = h;
    transform().setPosition(pos);
    transform().lookAt(carPos, kUp);
}
