// Random values stay in [0, 1] and repeat per seed; Perlin noise is smooth and in about [0, 1].
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Noise.h"
#include "platform/core/Random.h"

namespace {

TEST(Random, UniformInUnitRangeAndRepeatablePerSeed) {
    // Both generators share seed 7 and must be drawn in pairs; one extra call to either would
    // shift the comparison.
    platform::Random a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        const float v = a.value();
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, 1.f);
        EXPECT_EQ(v, b.value());
    }
}

TEST(PerlinNoise, StaysInRangeVariesAndIsContinuous) {
    // Starting at the opposite ends lets the first sample in [0, 1] replace both.
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            const float x = i * 0.137f, y = j * 0.071f;
            const float v = platform::perlinNoise(x, y);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            // A slope below about 10 passes, while a jump at a cell border would exceed 0.01 over
            // so short a step.
            EXPECT_LT(std::abs(platform::perlinNoise(x + 0.001f, y) - v), 0.01f);
        }
    }
    EXPECT_GE(lo, 0.f);
    EXPECT_LE(hi, 1.f);
    EXPECT_GT(hi - lo, 0.5f);
    EXPECT_EQ(platform::perlinNoise(3.3f, 4.4f), platform::perlinNoise(3.3f, 4.4f));
}

}  // namespace
