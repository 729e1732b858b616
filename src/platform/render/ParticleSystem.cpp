// Particle ageing on game time.
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/Clock.h"

namespace platform {

// Keeps particles oldest first: emit() appends and drops the front one at the cap, while onFrame()
// moves, ages and finally erases them.
void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) {
        ++emitted_;
        if (particles_.size() >= maxParticles) particles_.erase(particles_.begin());
        particles_.push_back({transform().position(), startVelocity, 0.f, lifetime, startSize});
    }
}

void ParticleSystem::onFrame() {
    const float dt = Time::delta();
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
        // Halfway through its life, a size going from 0.4 to 1.6 is 1.0.
        const float t = p.lifetime > 0 ? std::min(p.age / p.lifetime, 1.f) : 1.f;
        p.size = startSize + (endSize - startSize) * t;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace platform
