// Tyre smoke, skid trail and skid sound of one wheel, driven by the car's slip check. Finished
// trails stay where they were drawn under the shared "Skid Trails - Detached" parent for ten
// seconds. No skid sound starts while the "music" setting is non-zero.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Trail.h"

// What a new skid trail looks like.
struct SkidTrailTemplate {
    float width = 0.22f;
    platform::Color color{0.08f, 0.08f, 0.08f, 0.8f};
};

class WheelEffects : public platform::Component {
public:
    static constexpr const char* kDetachedParentName = "Skid Trails - Detached";
    static constexpr float kTrailLifetime = 10.f;

    SkidTrailTemplate SkidTrailPrefab;

    void onStart() override;

    void EmitTyreSmoke();
    void PlayAudio();
    void StopAudio();
    void EndSkidTrail();

    bool skidding() const { return skidding_; }
    bool PlayingAudio() const { return playingAudio_; }
    platform::Entity* currentTrail() const { return skidTrail_.get(); }

private:
    void StartSkidTrail();

    platform::Ref<platform::ParticleSystem> skidParticles_;
    platform::Ref<platform::AudioSource> m_AudioSource;
    platform::Ref<platform::WheelCollider> m_WheelCollider;
    platform::Ref<platform::Entity> skidTrail_;
    platform::Ref<platform::Entity> detachedParent_;
    bool skidding_ = false;
    bool playingAudio_ = false;
    int intMusic = 0;
};
