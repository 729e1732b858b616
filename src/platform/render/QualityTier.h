// Named sets of the renderer's own knobs, from today's full picture ("high") down to what a
// software renderer on two cores can hold ("lowest"), and the ladder of steps the adaptive
// controller walks. Data only: no GL here.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace platform {

struct QualityTier {
    std::string_view name;
    int samples;        // MSAA samples; 1 is none
    int shadowSize;     // shadow map texels a side
    int shadowTaps;     // filter taps per lookup: 9, 4 or 1; 0 draws no shadows
    float scale;        // 3D resolution scale (the UI is always drawn at full resolution)
    float minScale;     // the adaptive controller may lower the scale this far within the tier
    bool smoke;         // tyre smoke particles
    bool glassBlended;  // glass in the translucent pass; off draws it opaque (markers stay blended)
    bool fog;
    bool specular;
    float drawDistance;  // metres; opaque objects wholly beyond are skipped; 0 draws everything
    float softwareCost;  // a software renderer's frame at the same scale, against the cheapest tier's
};

// Best first; "high" is the picture the game always drew.
const std::vector<QualityTier>& qualityTiers();
const QualityTier& highTier();
std::optional<std::size_t> findTier(std::string_view name);

// One step the adaptive controller can take: a tier at a resolution scale.
struct QualityStep {
    std::size_t tier;
    float scale;
};
// Every tier at its own scale, then at lower scales down to its minimum, best first.
std::vector<QualityStep> qualityLadder();
// The first step whose 3D view is cut to 62.5 % or less: auto goes there, or further, only to keep
// 30 frames a second, as a blurrier picture costs more than the frames it buys.
std::size_t floorStep(const std::vector<QualityStep>& ladder);
// The first step of the ladder that uses `tier`.
std::size_t ladderStepOf(const std::vector<QualityStep>& ladder, std::size_t tier);

// Per step, how many times its frames the step above costs on a software renderer for its
// tier alone (1 within a tier; the scale's share is the controller's own guess).
std::vector<double> softwareTierUpCosts(const std::vector<QualityStep>& ladder);
// Whether the GL named `glRenderer` draws on the CPU.
bool softwareRenderer(std::string_view glRenderer);
// Where "auto" starts: a software renderer (no GPU) low, or lowest with two cores or fewer to
// draw on; anything else high.
std::size_t startingTier(std::string_view glRenderer, unsigned cores);

}  // namespace platform
