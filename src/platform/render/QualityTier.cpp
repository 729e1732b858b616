// The tier table. Costs behind it, measured on Mesa's llvmpipe at 1280x720: MSAA off halves a
// frame, half resolution halves it again, no shadows saves 40 %, one tap instead of nine 30 %, a
// shadow map of half the size another 15 % (the map's depth fill, not the lookups, is its cost);
// specular costs next to nothing but goes with the cheapest tier anyway; fog stays everywhere, as it
// hides where the draw distance cuts off. Far objects are a floor that no resolution removes,
// hence the draw distance. The last column, from level 28 on two cores at one scale: low costs half
// as much again as lowest, medium a quarter more than low, and MSAA doubles that.
#include "platform/render/QualityTier.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

const std::vector<QualityTier>& qualityTiers() {
    static const std::vector<QualityTier> tiers = {
        {"high", 4, 1024, 9, 1.f, 1.f, true, true, true, true, 0.f, 3.8f},
        {"medium", 1, 1024, 4, 1.f, 0.875f, true, true, true, true, 160.f, 1.9f},
        {"low", 1, 512, 1, 0.75f, 0.625f, true, true, true, true, 80.f, 1.5f},
        {"lowest", 1, 0, 0, 0.625f, 0.375f, false, false, true, false, 80.f, 1.f},
    };
    return tiers;
}

const QualityTier& highTier() { return qualityTiers().front(); }

std::optional<std::size_t> findTier(std::string_view name) {
    const auto& tiers = qualityTiers();
    for (std::size_t i = 0; i < tiers.size(); ++i)
        if (tiers[i].name == name) return i;
    return std::nullopt;
}

std::vector<QualityStep> qualityLadder() {
    constexpr float kScaleStep = 0.125f;
    std::vector<QualityStep> ladder;
    const auto& tiers = qualityTiers();
    for (std::size_t i = 0; i < tiers.size(); ++i)
        for (float s = tiers[i].scale; s >= tiers[i].minScale - 1e-4f; s -= kScaleStep) ladder.push_back({i, s});
    return ladder;
}

std::size_t floorStep(const std::vector<QualityStep>& ladder) {
    constexpr float kFloorScale = 0.625f;
    for (std::size_t i = 0; i < ladder.size(); ++i)
        if (ladder[i].scale <= kFloorScale + 1e-4f) return i;
    return ladder.size();
}

std::size_t ladderStepOf(const std::vector<QualityStep>& ladder, std::size_t tier) {
    for (std::size_t i = 0; i < ladder.size(); ++i)
        if (ladder[i].tier == tier) return i;
    return 0;
}

std::vector<double> softwareTierUpCosts(const std::vector<QualityStep>& ladder) {
    const auto& tiers = qualityTiers();
    std::vector<double> costs(ladder.size(), 1.0);
    for (std::size_t i = 1; i < ladder.size(); ++i)
        costs[i] = double(tiers[ladder[i - 1].tier].softwareCost / tiers[ladder[i].tier].softwareCost);
    return costs;
}

bool softwareRenderer(std::string_view glRenderer) {
    constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "SwiftShader",
                                                           "Software Rasterizer"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view s) { return glRenderer.find(s) != std::string_view::npos; });
}

std::size_t startingTier(std::string_view glRenderer, unsigned cores) {
    if (softwareRenderer(glRenderer)) return *findTier(cores <= 2 ? "lowest" : "low");
    return 0;
}

}  // namespace platform
