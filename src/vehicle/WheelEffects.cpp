// Smoke, trails and skid sound of one wheel.
#include "vehicle/WheelEffects.h"

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "vehicle/TimedDestroy.h"

using namespace platform;

namespace {
// Turns a wheel's slip into smoke, a trail and a sound, each started and stopped by calls from
// outside. Emitting smoke also begins a trail if none is running, and the trail rides on the wheel
// until it is ended, when it moves to a shared parent with a timer. onStart must run first, as it
// finds the particles, collider and audio source the other methods use.
Entity& rootOf(Entity& e) {
    Entity* r = &e;
    while (r->parent()) r = r->parent();
    return *r;
}
}  // namespace

void WheelEffects::onStart() {
    skidParticles_ = rootOf(entity()).getComponentInChildren<ParticleSystem>();
    if (!skidParticles_)
        log::warning(" no particle system found on car to generate smoke particles (" + entity().name() + ")");
    else
        skidParticles_->stop();
    m_WheelCollider = getComponent<WheelCollider>();
    m_AudioSource = getComponent<AudioSource>();
    playingAudio_ = false;
    detachedParent_ = findByName(kDetachedParentName);
    if (!detachedParent_) detachedParent_ = &createEntity(kDetachedParentName);
}

void WheelEffects::EmitTyreSmoke() {
    if (skidParticles_ && m_WheelCollider) {
        Entity& smoke = skidParticles_->entity();
        // One radius down the wheel's own up axis from its centre: the bottom of the tyre.
        smoke.transform().setPosition(transform().position() - transform().up() * m_WheelCollider->radius);
        skidParticles_->emit(1);
    }
    // Repeated calls during one skid extend the same trail, since skidding_ stays set until
    // EndSkidTrail.
    if (!skidding_) StartSkidTrail();
}

void WheelEffects::StartSkidTrail() {
    skidding_ = true;
    Entity& trailEntity = createEntity("SkidTrail");
    Trail& trail = trailEntity.addComponent<Trail>();
    trail.width = SkidTrailPrefab.width;
    trail.color = SkidTrailPrefab.color;
    trailEntity.setParent(&entity(), false);
    const float radius = m_WheelCollider ? m_WheelCollider->radius : 0.f;
    trailEntity.transform().setLocalPosition(-kUp * radius);
    skidTrail_ = &trailEntity;
}

void WheelEffects::EndSkidTrail() {
    if (!skidding_) return;
    skidding_ = false;
    if (Entity* trail = skidTrail_.get()) {
        // The reference can be empty by now, so the parent is made again before the trail needs
        // it.
        if (!detachedParent_) detachedParent_ = &createEntity(kDetachedParentName);
        trail->setParent(detachedParent_.get(), true);
        trail->addComponent<TimedDestroy>(kTrailLifetime);
    }
    skidTrail_.reset();
}

void WheelEffects::PlayAudio() {
    intMusic = save::readInt(save::kMusic);
    // Leaving here keeps playingAudio_ false, so PlayingAudio() does not report a muted skid as
    // sounding.
    if (intMusic != 0) return;
    if (m_AudioSource) m_AudioSource->play();
    playingAudio_ = true;
}

void WheelEffects::StopAudio() {
    if (m_AudioSource) m_AudioSource->stop();
    playingAudio_ = false;
}
