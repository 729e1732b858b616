// Classic gradient noise on a fixed permutation, remapped from [-1, 1] to about [0, 1].
#include "platform/core/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// Computes repeatable 2D noise: the point's cell is hashed through a shuffled table to a gradient
// at each of its four corners, and the corner values are blended with smoothed weights. The table
// is built once, on first use, and holds the 256 shuffled values twice so that sums of a hash and
// a coordinate need no wrapping.
const std::array<std::uint8_t, 512>& permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 512> t{};
        std::array<std::uint8_t, 256> p{};
        for (int i = 0; i < 256; ++i) p[i] = std::uint8_t(i);
        std::uint32_t s = 0x9E3779B9u;  // fixed shuffle: the same noise every run
        // Shuffles from the top down, swapping each slot with one at or below it, so p stays a
        // permutation of 0 to 255.
        for (int i = 255; i > 0; --i) {
            s = s * 1664525u + 1013904223u;
            std::swap(p[i], p[s % (i + 1)]);
        }
        for (int i = 0; i < 512; ++i) t[i] = p[i & 255];
        return t;
    }();
    return table;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighbouring cells join
// without a crease.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float lerp(float a, float b, float t) { return a + t * (b - a); }
float grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float perlinNoise(float x, float y) {
    const auto& p = permutation();
    const float fx = std::floor(x), fy = std::floor(y);
    // The mask makes the pattern repeat every 256 units and also works below zero: x = -0.25 gives
    // floor -1, cell 255 and xf = 0.75.
    const int xi = int(fx) & 255, yi = int(fy) & 255;
    const float xf = x - fx, yf = y - fy;
    const float u = fade(xf), v = fade(yf);
    // The largest index is 255 + 255 + 1 = 511, the last entry of the doubled table.
    const int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    const int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    const float n = lerp(lerp(grad(aa, xf, yf), grad(ba, xf - 1, yf), u),
                         lerp(grad(ab, xf, yf - 1), grad(bb, xf - 1, yf - 1), u), v);
    // 2D gradient noise with these gradients stays within about [-1, 1].
    float r = (n + 1.f) * 0.5f;
    // At whole-number coordinates the offsets and weights are 0, so n is 0 and the result is
    // exactly 0.5.
    return r < 0.f ? 0.f : (r > 1.f ? 1.f : r);
}

}  // namespace platform
