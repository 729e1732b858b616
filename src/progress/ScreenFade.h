// The colour steps shared by the start-up fades: move a colour towards a target by a fraction
// of the way (linear in all four channels, fraction clamped to 0..1).
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace progress {

platform::Color lerpColor(const platform::Color& from, const platform::Color& to, float fraction);

inline constexpr platform::Color kOpaqueBlack{0.f, 0.f, 0.f, 1.f};
inline constexpr platform::Color kClear{0.f, 0.f, 0.f, 0.f};
// The overlay counts as black from this alpha on; the scene change starts then.
inline constexpr float kFadedAlpha = 0.99f;

// One frame of a start-up overlay fading to black by fadeSpeed x frame time; true once the
// overlay counts as black.
bool stepFadeToBlack(platform::Image& overlay, float fadeSpeed);

}  // namespace progress
