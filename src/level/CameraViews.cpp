// Camera views: each frame, before the chase camera moves, ease its offsets towards what the
// chosen view wants, so switching views glides rather than cuts.
#include "level/CameraViews.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "platform/prefs/SettingsFile.h"
#include "vehicle/SmoothFollow.h"

namespace {

struct Tuning {
    // The chase view looks a little past the car: the car sits in the middle band of the
    // picture, between the wheel and the pedals, with the road ahead above it.
    float chaseLookAhead = 2.f;
    // The high view: steep, from a fixed height, looking a little past the car so more of the
    // way ahead shows than of the way behind. Low enough that what it shows is within every
    // graphics tier's draw distance.
    CameraViews::Framing high{5.f, 15.f, 1.f};
    float easeRate = 3.f;  // per second
};
constexpr Tuning kTuning;

}  // namespace

std::string CameraViews::nameOf(View view) { return view == View::High ? "high" : "chase"; }

CameraViews::Framing CameraViews::framingFor(View view, const Framing& chase) {
    if (view == View::High) return kTuning.high;
    return {chase.distance, chase.height, kTuning.chaseLookAhead};
}

void CameraViews::onStart() {
    follow_ = platform::Ref<SmoothFollow>(entity().getComponent<SmoothFollow>());
    view_ =
        platform::Settings::getString(kSetting, nameOf(View::Chase)) == nameOf(View::High) ? View::High : View::Chase;
    if (SmoothFollow* f = follow_.get()) {
        chase_ = {f->distance, f->height};
        now_ = framingFor(view_, chase_);
        // The level opens in the chosen view rather than rising into it.
        if (const platform::Entity* car = f->target.get()) {
            platform::Vec3 at = transform().position();
            at.y = car->transform().position().y + now_.height;
            transform().setPosition(at);
        }
    }
}

void CameraViews::clickCamera() {
    view_ = view_ == View::Chase ? View::High : View::Chase;
    platform::Settings::setString(kSetting, nameOf(view_));
}

void CameraViews::onFrame() {
    SmoothFollow* follow = follow_.get();
    if (!follow) return;
    const Framing want = framingFor(view_, chase_);
    const float k = 1.f - std::exp(-kTuning.easeRate * platform::Time::delta());
    now_.distance += (want.distance - now_.distance) * k;
    now_.height += (want.height - now_.height) * k;
    now_.lookAhead += (want.lookAhead - now_.lookAhead) * k;
    follow->distance = now_.distance;
    follow->height = now_.height;
    follow->lookAhead = now_.lookAhead;
}
