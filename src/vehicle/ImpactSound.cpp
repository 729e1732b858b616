// Impact sound: the closing speed along the contact normal stands for the impulse (the car's
// mass does not change during a level).
#include "vehicle/ImpactSound.h"

#include <algorithm>
#include <cmath>

#include "content/Sounds.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/RigidBody.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

namespace {

struct Tuning {
    float quietestSpeed = 0.4f;  // m/s; slower touches are no bump
    float loudestSpeed = 7.f;    // m/s; full volume from here
    float quietestVolume = 0.2f;
    float groundNormal = 0.7f;  // a normal this upright is the car landing, not a bump
    float rumbleSeconds = 0.25f;
};
constexpr Tuning kTuning;

}  // namespace

float ImpactSound::loudnessFor(float closingSpeed) {
    if (closingSpeed < kTuning.quietestSpeed) return 0.f;
    const float share = (closingSpeed - kTuning.quietestSpeed) / (kTuning.loudestSpeed - kTuning.quietestSpeed);
    return std::clamp(kTuning.quietestVolume + (1.f - kTuning.quietestVolume) * share, 0.f, 1.f);
}

void ImpactSound::onPhysicsStep() {
    if (const auto* body = entity().getComponent<platform::RigidBody>()) velocityBefore_ = body->velocity();
}

void ImpactSound::onCollisionEnter(const platform::Collision& collision) {
    if (collision.collider && collision.collider->isTrigger) return;
    if (std::abs(collision.normal.y) > kTuning.groundNormal) return;
    const platform::Vec3 other = collision.rigidbody ? collision.rigidbody->velocity() : platform::Vec3(0.f);
    const float loudness = loudnessFor(std::abs(glm::dot(velocityBefore_ - other, collision.normal)));
    if (loudness <= 0.f) return;
    if (auto* input = platform::Engine::current().system<platform::InputSystem>())
        input->rumble(loudness, kTuning.rumbleSeconds);
    if (!source || save::readInt(save::kMusic) != 0) return;
    source->transform().setPosition(collision.point);
    source->volume = loudness;
    source->play();
}

void addImpactSound(platform::Entity& car) {
    platform::Entity& holder = car.scene().createEntity("ImpactSound", &car);
    auto& source = holder.addComponent<platform::AudioSource>();
    source.clip = platform::ClipLibrary::find(content::clips::kImpact);
    source.spatialBlend = 1.f;
    source.minDistance = 4.f;
    car.addComponent<ImpactSound>().source = &source;
}
