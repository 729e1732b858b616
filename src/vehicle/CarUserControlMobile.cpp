// Pedal ramps, one branch per physics step: the brake (which cuts the throttle), else the
// accelerator, else reverse, else the release fade.
#include "vehicle/CarUserControlMobile.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "vehicle/CarController.h"

using Control = DrivingInput::Control;

void CarUserControlMobile::onCreate() { m_Car = getComponent<CarController>(); }

void CarUserControlMobile::onEnable() { OnTutorialReleaseReverse.subscribe(this, &CarUserControlMobile::Revreleased); }
void CarUserControlMobile::onDisable() {
    OnTutorialReleaseReverse.unsubscribe(this, &CarUserControlMobile::Revreleased);
}

void CarUserControlMobile::Revreleased() {
    if (input) input->release(Control::Reverse);
}

void CarUserControlMobile::keepLockedAcceleratorUp() {
    if (input && save::readInt(save::kAccTutorialLive) == 1) input->release(Control::Accelerator);
}

void CarUserControlMobile::onFrame() { keepLockedAcceleratorUp(); }

void CarUserControlMobile::onPhysicsStep() {
    // A press arrives before the frame's physics steps; checking here as well keeps the
    // tutorial's locked accelerator from slipping one step through.
    keepLockedAcceleratorUp();
    const bool acc = input && input->held(Control::Accelerator);
    const bool reverse = input && input->held(Control::Reverse);
    const bool brake = input && input->held(Control::Brake);
    // A brake value outlives its pedal nowhere: under the accelerator it would keep the rear
    // wheels locked.
    if (!brake) brakeValue = 0.f;
    if (brake) {
        // The brake wins over both pedals and cuts the throttle at once, so it stops whatever
        // else is held.
        brakeValue = std::min(brakeValue + kRampPerStep, 1.f);
        t = 0.f;
        accvalue = 0.f;
    } else if (acc) {
        // A pedal pressed against the other one's throttle starts from zero: the foot comes off
        // the other pedal at once, and the car brakes from the first step.
        t = 0.f;
        accvalue = std::min(std::max(accvalue, 0.f) + kRampPerStep, 1.f);
    } else if (reverse) {
        t = 0.f;
        accvalue = std::max(std::min(accvalue, 0.f) - kRampPerStep, -1.f);
    } else {
        t += platform::Time::fixedDelta();
        accvalue = accvalue + (0.f - accvalue) * std::clamp(t, 0.f, 1.f);
    }
    if (m_Car) m_Car->Move(input ? input->steering() : 0.f, accvalue, accvalue, brakeValue);
}

DrivingInput& giveOwnDrivingInput(platform::Entity& car) {
    auto* input = car.getComponent<DrivingInput>();
    if (!input) input = &car.addComponent<DrivingInput>();
    if (auto* pedals = car.getComponent<CarUserControlMobile>()) pedals->input = input;
    return *input;
}
