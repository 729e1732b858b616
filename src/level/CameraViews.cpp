// Camera views: each frame, before the chase camera moves, ease its offsets towards what the
// chosen view wants, so switching views or starting to reverse swings the camera rather than
// cutting.
#include "level/CameraViews.h"

#include <algorithm>
#include <cmath>

#include "level/LevelControllerBase.h"
#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "platform/core/Lookup.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/SettingsFile.h"
#include "vehicle/SmoothFollow.h"

using platform::Vec3;

namespace {

struct Tuning {
    // The chase view looks just past the car, so the road ahead stays clear of the countdown at
    // the top.
    float chaseLookAhead = 4.f;
    // How far either side of straight ahead a marker may stand before the chase camera turns
    // towards it, and how far it turns at most.
    float markerCone = 28.f, markerTurnLimit = 55.f;
    // The high view grows with the gap to the marker so both stay in the picture.
    float highDistance = 6.f, highDistancePerMetre = 0.35f;
    float highHeight = 12.f, highHeightPerMetre = 0.6f;
    float highLookShare = 0.35f;  // looks this share of the way to the marker
    // Within this of the marker its bearing means little; the view settles behind the car.
    float nearMarker = 4.f, bearingBlend = 8.f;
    // Reversing starts below this forward speed and ends above its opposite (m/s).
    float reverseSpeed = 0.5f;
    float easeRate = 3.f;  // per second
};
constexpr Tuning kTuning;

float wrap180(float degrees) { return platform::wrapDegrees(degrees + 180.f) - 180.f; }

float bearingDegrees(Vec3 from, Vec3 to) { return glm::degrees(std::atan2(to.x - from.x, to.z - from.z)); }

}  // namespace

std::string CameraViews::nameOf(View view) { return view == View::High ? "high" : "chase"; }

CameraViews::Framing CameraViews::framingFor(View view, bool reversing, const Framing& chase, Vec3 car, float carYaw,
                                             const Vec3* marker) {
    const Tuning& t = kTuning;
    float gap = 0.f, bearing = 0.f;
    if (marker) {
        gap = std::hypot(marker->x - car.x, marker->z - car.z);
        bearing = wrap180(bearingDegrees(car, *marker) - carYaw);
    }
    // Near the marker its bearing swings wildly; fade it out.
    const float weight = marker ? std::clamp((gap - t.nearMarker) / t.bearingBlend, 0.f, 1.f) : 0.f;
    Framing f;
    if (view == View::High) {
        f.distance = t.highDistance + t.highDistancePerMetre * gap;
        f.height = t.highHeight + t.highHeightPerMetre * gap;
        f.yawOffset = weight * bearing;
        f.lookAhead = weight * t.highLookShare * gap;
        return f;
    }
    f.distance = chase.distance;
    f.height = chase.height;
    f.lookAhead = t.chaseLookAhead;
    if (reversing) {
        f.yawOffset = 180.f;
        return f;
    }
    const float outside = std::max(0.f, std::abs(bearing) - t.markerCone);
    f.yawOffset = weight * std::copysign(std::min(outside, t.markerTurnLimit), bearing);
    return f;
}

void CameraViews::onStart() {
    follow_ = platform::Ref<SmoothFollow>(entity().getComponent<SmoothFollow>());
    controller_ = platform::findComponent<LevelControllerBase>();
    view_ =
        platform::Settings::getString(kSetting, nameOf(View::Chase)) == nameOf(View::High) ? View::High : View::Chase;
    if (SmoothFollow* f = follow_.get()) chase_ = now_ = {f->distance, f->height, f->yawOffset, f->lookAhead};
}

void CameraViews::clickCamera() {
    view_ = view_ == View::Chase ? View::High : View::Chase;
    platform::Settings::setString(kSetting, nameOf(view_));
}

void CameraViews::onFrame() {
    SmoothFollow* follow = follow_.get();
    platform::Entity* car = follow ? follow->target.get() : nullptr;
    if (!car) return;
    const platform::Transform& pose = car->transform();
    if (const auto* body = car->getComponent<platform::RigidBody>()) {
        const float forwardSpeed = glm::dot(body->velocity(), pose.forward());
        if (forwardSpeed < -kTuning.reverseSpeed)
            reversing_ = true;
        else if (forwardSpeed > kTuning.reverseSpeed)
            reversing_ = false;
    }
    const platform::Entity* marker = controller_ ? controller_->getDestination() : nullptr;
    const Vec3 markerAt = marker ? marker->transform().position() : Vec3(0.f);
    const Framing want = framingFor(view_, reversing_, chase_, pose.position(), pose.eulerAngles().y,
                                    marker && marker->activeInHierarchy() ? &markerAt : nullptr);
    const float k = 1.f - std::exp(-kTuning.easeRate * platform::Time::delta());
    now_.distance += (want.distance - now_.distance) * k;
    now_.height += (want.height - now_.height) * k;
    now_.lookAhead += (want.lookAhead - now_.lookAhead) * k;
    now_.yawOffset = wrap180(now_.yawOffset + wrap180(want.yawOffset - now_.yawOffset) * k);
    follow->distance = now_.distance;
    follow->height = now_.height;
    follow->yawOffset = now_.yawOffset;
    follow->lookAhead = now_.lookAhead;
}
