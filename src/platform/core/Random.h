// Uniform random numbers for gameplay, seeded per engine so headless runs can be repeated.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 12345) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }
    float value() { return std::uniform_real_distribution<float>(0.f, 1.f)(engine_); }
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }
    // Whole number in [lo, hi).
    int rangeInt(int lo, int hi) { return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi - 1)(engine_); }

    // The running engine's generator.
    static float uniform();
    static float uniformRange(float lo, float hi);

private:
    std::mt19937_64 engine_;
};

}  // namespace platform
