// Colour interpolation for the overlays.
#include "shared/ScreenFade.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"

namespace shared {

platform::Color lerpColor(const platform::Color& from, const platform::Color& to, float fraction) {
    const float t = std::clamp(fraction, 0.f, 1.f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

float fadeFraction(float speed, float seconds) {
    constexpr double kReferenceFps = 60.0;
    // Share of the remaining way left after one frame at the reference rate. A speed of 3 keeps
    // 0.95, so half a second keeps 0.95^30, about 0.21, and the result is about 0.79.
    const double kept = 1.0 - double(speed) / kReferenceFps;
    // Speeds of 60 and up finish in one step; a negative base would make pow return NaN.
    if (kept <= 0.0) return 1.f;
    return float(1.0 - std::pow(std::min(kept, 1.0), double(seconds) * kReferenceFps));
}

bool stepFadeToBlack(platform::Image& overlay, float fadeSpeed) {
    // Each step covers a share of what remains, so alpha only creeps towards 1; hence the
    // threshold below.
    overlay.color = lerpColor(overlay.color, kOpaqueBlack, fadeFraction(fadeSpeed, platform::Time::delta()));
    return overlay.color.a >= kFadedAlpha;
}

}  // namespace shared
