// The player's driving: the driving input's pedals, ramped once per physics step into a signed
// throttle and a brake value, and its wheel's steering, for the car's Move. Needs a
// CarController on the same entity; without a driving input the car stands.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "vehicle/DrivingInput.h"

class CarController;

class CarUserControlMobile : public platform::Component {
public:
    // The first level's lesson raises it to let go of the reverse pedal on the player's behalf;
    // declared beside the pedals so the car never needs to know the level's HUD.
    static inline platform::Event<> OnTutorialReleaseReverse;

    static constexpr float kRampPerStep = 0.1f;

    platform::Ref<DrivingInput> input;
    float accvalue = 0.f;
    float brakeValue = 0.f;
    platform::Ref<CarController> m_Car;
    float t = 0.f;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    void Revreleased();
    // The lesson keeps the accelerator up while it asks for the reverse pedal.
    void keepLockedAcceleratorUp();
};

// A car driven outside a level (trials, tests) carries its own driving input.
DrivingInput& giveOwnDrivingInput(platform::Entity& car);
