// Camera-facing particles (tyre smoke). Simulated on game time in every run so that headless
// tests can count what was emitted; drawn by the renderer when there is a window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0.f;
        float lifetime = 1.f;
        float size = 0.5f;
    };

    float lifetime = 1.5f;
    float startSize = 0.4f;
    float endSize = 1.6f;
    Vec3 startVelocity{0.f, 0.6f, 0.f};
    Color color{0.85f, 0.85f, 0.85f, 0.5f};
    std::size_t maxParticles = 256;

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Emits `count` particles at the entity's position.
    void emit(int count);
    std::uint64_t emittedCount() const { return emitted_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void onFrame() override;

private:
    bool playing_ = true;
    std::uint64_t emitted_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace platform
