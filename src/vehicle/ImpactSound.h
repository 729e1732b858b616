// The bump: when the car's body strikes something, a thud louder the harder the hit, and a shake
// of the gamepad to match. The ground and resting touches make no sound.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

class ImpactSound : public platform::Component {
public:
    platform::Ref<platform::AudioSource> source;

    void onPhysicsStep() override;
    void onCollisionEnter(const platform::Collision& collision) override;
    // Volume for a hit at `closingSpeed` m/s; 0 below a bump's speed.
    static float loudnessFor(float closingSpeed);

private:
    // The car's velocity going into the step: contacts arrive after the solver has already
    // stopped the car, so the speed it hit with is the one from before.
    platform::Vec3 velocityBefore_{0.f};
};

// Adds the impact sound, with its own positioned source, to a player car.
void addImpactSound(platform::Entity& car);
