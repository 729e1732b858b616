// Two-dimensional Perlin noise with values in about [0, 1]; smooth and repeatable.
#pragma once

namespace platform {

float perlinNoise(float x, float y);

}  // namespace platform
