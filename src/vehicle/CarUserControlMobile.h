// The player's pedals: press and release operations bound to the on-screen pedals, ramped once
// per physics step into a signed throttle and a brake value for the car's Move. Pedal presses
// also write the first level's tutorial keys. Needs a CarController on the same entity.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/EventTrigger.h"

class CarController;

class CarUserControlMobile : public platform::Component {
public:
    using ReleaseReverse = void();
    // The first level's lesson raises it to let go of the reverse pedal on the player's behalf;
    // declared beside the pedals so the car never needs to know the level's HUD.
    static inline platform::Event<> OnTutorialReleaseReverse;

    static constexpr float kRampPerStep = 0.1f;

    bool reverse = false;
    float accvalue = 0.f;
    bool acc = false;
    bool brake = false;
    float brakeValue = 0.f;
    platform::Ref<CarController> m_Car;
    float t = 0.f;
    int accCompare = 0;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onPhysicsStep() override;

    void AccClicked();
    void AccReleased();
    void RevClicked();
    void Revreleased();
    void BrakeClicked();
    void BrakeReleased();

    // Binds the on-screen pedals' press and release to the six operations of every listed car
    // (a level carries five; only the shown one drives). Any pedal may be null.
    static void bindPedals(platform::EventTrigger* accelerator, platform::EventTrigger* reverse,
                           platform::EventTrigger* brake, const std::vector<platform::Ref<CarUserControlMobile>>& cars);
};
