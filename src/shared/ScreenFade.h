// The colour steps shared by the start-up fades: move a colour towards a target by a fraction
// of the way (linear in all four channels, fraction clamped to 0..1).
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace shared {

platform::Color lerpColor(const platform::Color& from, const platform::Color& to, float fraction);

// The fades were tuned as `speed` x (1/60 s) of the remaining way each frame at 60 frames a
// second. This is the share of the way that curve covers in `seconds`, so a fade takes as long
// at 12 or 144 frames a second as at 60.
float fadeFraction(float speed, float seconds);

inline constexpr platform::Color kOpaqueBlack{0.f, 0.f, 0.f, 1.f};
inline constexpr platform::Color kClear{0.f, 0.f, 0.f, 0.f};
// The overlay counts as black from this alpha on; the scene change starts then.
inline constexpr float kFadedAlpha = 0.99f;

// One frame of a start-up overlay fading to black at fadeSpeed; true once the overlay counts as
// black.
bool stepFadeToBlack(platform::Image& overlay, float fadeSpeed);

}  // namespace shared
