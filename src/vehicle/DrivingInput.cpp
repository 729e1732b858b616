// Pedals and the wheel as one set of commands, and the keys and pad turned into them. The key
// path presses nothing on screen: it asks the level's own list of controls and covers.
#include "vehicle/DrivingInput.h"

#include <algorithm>
#include <cmath>

#include "content/InputBindings.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/ui/EventTrigger.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

using platform::InputSystem;

namespace {

constexpr std::array<platform::InputAction, DrivingInput::kPedals> kPedalActions = {
    content::action::Accelerate, content::action::Reverse, content::action::Brake};

InputSystem* inputSystem() {
    return platform::Engine::exists() ? platform::Engine::current().system<InputSystem>() : nullptr;
}

}  // namespace

void DrivingInput::addControl(Control control, platform::Entity& element) {
    controls_[std::size_t(control)].emplace_back(&element);
}

void DrivingInput::addCover(platform::Entity& page) { covers_.emplace_back(&page); }

bool DrivingInput::accepts(Control control) const {
    // A full-screen ad holds the clock while it is up, and lies over everything.
    if (platform::Time::held()) return false;
    for (const auto& page : covers_)
        if (page && page->activeInHierarchy()) return false;
    for (const auto& element : controls_[std::size_t(control)]) {
        const auto* trigger = element ? element->getComponent<platform::EventTrigger>() : nullptr;
        if (trigger && trigger->isActiveAndEnabled()) return true;
    }
    return false;
}

void DrivingInput::press(Control pedal) {
    pedals_[std::size_t(pedal)] = true;
    // The first level's lesson moves on when the player has found each pedal.
    if (pedal == Control::Accelerator) save::writeInt(save::kGasTutorialLive, 0);
    if (pedal == Control::Reverse) {
        const auto press = save::oneAction();
        save::writeInt(save::kAccTutorialLive, 0);
        save::writeInt(save::kSteeringTutorialLive, 1);
    }
}

void DrivingInput::release(Control pedal) { pedals_[std::size_t(pedal)] = false; }

void DrivingInput::gripWheel() { ++grips_; }

void DrivingInput::turnWheel(float degrees) { setWheelAngle(wheelAngle_ + degrees); }

void DrivingInput::setWheelAngle(float degrees) {
    wheelAngle_ = std::clamp(degrees, -maximumSteeringAngle, maximumSteeringAngle);
}

void DrivingInput::releaseWheel() {
    grips_ = std::max(0, grips_ - 1);
    const auto release = save::oneAction();
    save::writeInt(save::kSteeringTutorialLive, 0);
    save::writeInt(save::kArrowTutorialLive, 1);
}

bool DrivingInput::claimsKeys() const {
    for (std::size_t c = 0; c < kControls; ++c)
        if (accepts(Control(c))) return true;
    return false;
}

void DrivingInput::onEnable() {
    if (InputSystem* input = inputSystem()) input->addReader(*this);
}

void DrivingInput::onDisable() {
    if (InputSystem* input = inputSystem()) input->removeReader(*this);
}

void DrivingInput::readActions(const InputSystem& input) {
    readPedals(input);
    readSteering(input);
}

// A key held while its pedal is covered waits, and presses it once the page has gone.
void DrivingInput::readPedals(const InputSystem& input) {
    for (std::size_t p = 0; p < kPedals; ++p) {
        const bool want = input.held(kPedalActions[p]);
        if (want == keyPedals_[p]) continue;
        if (!want) {
            release(Control(p));
            keyPedals_[p] = false;
        } else if (accepts(Control(p))) {
            press(Control(p));
            keyPedals_[p] = true;
        }
    }
}

// Keys and d-pad are all or nothing, so they turn the wheel at a hand's pace; the stick says how
// far, and the wheel goes there. Let go, the wheel springs back by itself.
void DrivingInput::readSteering(const InputSystem& input) {
    namespace action = content::action;
    const float digital = float(input.held(action::SteerRight)) - float(input.held(action::SteerLeft));
    const float stick = input.axis(action::Steer);
    if (digital == 0.f && stick == 0.f) {
        if (keysOnWheel_) {
            keysOnWheel_ = false;
            releaseWheel();
        }
        return;
    }
    if (!keysOnWheel_) {
        if (!accepts(Control::Wheel)) return;
        keysOnWheel_ = true;
        keyFinger_ = 0.f;
        gripWheel();
    }
    float target = stick * kKeySteerDegrees;
    if (digital != 0.f) {
        const float step = kKeySteerDegreesPerSecond * platform::Time::unscaledDelta();
        target = keyFinger_ + std::clamp(digital * kKeySteerDegrees - keyFinger_, -step, step);
    }
    turnWheel(target - keyFinger_);
    keyFinger_ = target;
}

void DrivingInput::onFrame() {
    if (!wheelHeld() && std::fabs(wheelAngle_) > 1e-5f) {
        const float s = wheelReleasedSpeed * platform::Time::delta();
        if (std::fabs(s) > std::fabs(wheelAngle_))
            wheelAngle_ = 0.f;
        else
            wheelAngle_ += wheelAngle_ > 0.f ? -s : s;
    }
    steering_ = wheelAngle_ / (maximumSteeringAngle * 0.5f);
    // A control held by a key, the pad or the autopilot looks pressed, as under a finger.
    for (std::size_t c = 0; c < kControls; ++c) {
        const bool down = c < kPedals ? pedals_[c] : wheelHeld();
        for (const auto& element : controls_[c])
            if (auto* trigger = element ? element->getComponent<platform::EventTrigger>() : nullptr)
                trigger->heldElsewhere = down;
    }
}
