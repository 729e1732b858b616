// Pedal ramps, one branch per physics step: the brake (which cuts the throttle), else the
// accelerator, else reverse, else the release fade.
#include "vehicle/CarUserControlMobile.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "vehicle/CarController.h"
#include "vehicle/SteeringWheel.h"

void CarUserControlMobile::onCreate() { m_Car = getComponent<CarController>(); }

void CarUserControlMobile::onEnable() { OnTutorialReleaseReverse.subscribe(this, &CarUserControlMobile::Revreleased); }
void CarUserControlMobile::onDisable() {
    OnTutorialReleaseReverse.unsubscribe(this, &CarUserControlMobile::Revreleased);
}

void CarUserControlMobile::onFrame() {
    accCompare = save::readInt(save::kAccTutorialLive);
    if (accCompare == 1) acc = false;
}

void CarUserControlMobile::onPhysicsStep() {
    // A press arrives before the frame's physics steps; checking here as well keeps the
    // tutorial's locked accelerator from slipping one step through.
    accCompare = save::readInt(save::kAccTutorialLive);
    if (accCompare == 1) acc = false;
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
    if (m_Car) m_Car->Move(SteeringWheel::steeringValue, accvalue, accvalue, brakeValue);
}

void CarUserControlMobile::AccClicked() {
    acc = true;
    save::writeInt(save::kGasTutorialLive, 0);
}
void CarUserControlMobile::AccReleased() { acc = false; }
void CarUserControlMobile::RevClicked() {
    reverse = true;
    const auto press = save::oneAction();
    save::writeInt(save::kAccTutorialLive, 0);
    save::writeInt(save::kSteeringTutorialLive, 1);
}
void CarUserControlMobile::Revreleased() { reverse = false; }
void CarUserControlMobile::BrakeClicked() { brake = true; }
void CarUserControlMobile::BrakeReleased() { brake = false; }

void CarUserControlMobile::bindPedals(platform::EventTrigger* accelerator, platform::EventTrigger* reverse,
                                      platform::EventTrigger* brake,
                                      const std::vector<platform::Ref<CarUserControlMobile>>& cars) {
    using Type = platform::EventTrigger::Type;
    using Op = void (CarUserControlMobile::*)();
    auto bind = [&](platform::EventTrigger* pedal, Type type, const char* name, Op op) {
        if (!pedal) return;
        pedal->add(type, name, [cars, op](const platform::PointerEvent&) {
            for (const auto& car : cars)
                if (car) (car.get()->*op)();
        });
    };
    bind(accelerator, Type::PointerDown, "AccClicked", &CarUserControlMobile::AccClicked);
    bind(accelerator, Type::PointerUp, "AccReleased", &CarUserControlMobile::AccReleased);
    bind(reverse, Type::PointerDown, "RevClicked", &CarUserControlMobile::RevClicked);
    bind(reverse, Type::PointerUp, "Revreleased", &CarUserControlMobile::Revreleased);
    bind(brake, Type::PointerDown, "BrakeClicked", &CarUserControlMobile::BrakeClicked);
    bind(brake, Type::PointerUp, "BrakeReleased", &CarUserControlMobile::BrakeReleased);
}
