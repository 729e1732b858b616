/*
 * Maps a choice name to a quality tier and scale and hands them to the renderer. The constructor
 * completes the tuning and then calls choose(), which either holds one tier with no controller or
 * starts a controller on a ladder step. After that, afterFrame() feeds each new frame time to the
 * controller, and a change of step goes through apply(), the same path choose() uses. Steps index
 * the ladder, where 0 is the best and larger numbers are cheaper.
 */
#include "platform/render/GraphicsQuality.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/UsableCores.h"
#include "platform/render/Renderer.h"

namespace platform {

std::vector<std::string> GraphicsQuality::choices() {
    std::vector<std::string> all{std::string(kAuto)};
    for (const QualityTier& t : qualityTiers()) all.emplace_back(t.name);
    return all;
}

bool GraphicsQuality::isChoice(std::string_view name) { return name == kAuto || findTier(name).has_value(); }

std::string GraphicsQuality::nextChoice(std::string_view current) {
    const std::vector<std::string> all = choices();
    // The modulo wraps the last entry: "lowest" is index 4 of 5, so (4 + 1) % 5 gives 0, "auto".
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == current) return all[(i + 1) % all.size()];
    return all.front();
}

GraphicsQuality::GraphicsQuality(Renderer& renderer, std::string_view choice, bool adaptive, double frameCapSeconds)
    : renderer_(renderer),
      adaptive_(adaptive),
      tuning_(frameCapSeconds > 0 ? AdaptiveQuality::Tuning::capped(frameCapSeconds)
                                  : AdaptiveQuality::Tuning::uncapped()),
      ladder_(qualityLadder()),
      prepared_(qualityTiers().size(), false) {
    // Must come before choose(), which passes tuning_ to the controller. With the present tiers
    // this is step 4, "low" at 0.625.
    tuning_.floorStep = floorStep(ladder_);
    // A GPU's tiers cost what its MSAA and shadows cost there; only a software renderer's are known.
    if (softwareRenderer(renderer_.glRendererName())) tuning_.upCosts = softwareTierUpCosts(ladder_);
    choose(choice);
}

void GraphicsQuality::choose(std::string_view choice) {
    if (!isChoice(choice)) {
        log::warning("unknown graphics choice \"" + std::string(choice) + "\"; using auto");
        choice = kAuto;
    }
    choice_ = std::string(choice);
    if (const auto tier = findTier(choice)) {
        // Without a controller, step() reports none and afterFrame() returns early, so nothing
        // moves the tier.
        controller_.reset();
        apply({*tier, qualityTiers()[*tier].scale});
        log::info("graphics: " + choice_);
        return;
    }
    // A software renderer on two cores starts at "lowest", step 5; a GPU starts at step 0.
    const std::size_t start = ladderStepOf(ladder_, startingTier(renderer_.glRendererName(), usableCores()));
    // Replaces any earlier controller, so choosing auto again starts afresh from the starting
    // step.
    controller_.emplace(ladder_.size(), start, tuning_);
    apply(ladder_[start]);
    log::info("graphics: auto, starting at " + std::string(qualityTiers()[ladder_[start].tier].name) +
              (adaptive_ ? "" : " (held: a counted run)"));
}

std::optional<std::size_t> GraphicsQuality::step() const {
    if (!controller_) return std::nullopt;
    return controller_->step();
}

void GraphicsQuality::afterFrame() {
    // Frame times arrive from the backend; a frame without a new interval (none drawn) is skipped.
    const Renderer::Stats& stats = renderer_.stats();
    if (!controller_ || !adaptive_ || stats.frames == lastFrame_) return;
    lastFrame_ = stats.frames;
    if (!controller_->addFrame(stats.frameMilliseconds / 1000.0)) {
        prepareTierAbove();
        return;
    }
    const QualityStep& step = ladder_[controller_->step()];
    char line[128];
    std::snprintf(line, sizeof line, "graphics: auto moves to %s at %d %% (median frame %.1f ms)",
                  std::string(qualityTiers()[step.tier].name).c_str(), int(std::lround(step.scale * 100.f)),
                  controller_->lastWindowSeconds() * 1000.0);
    log::info(line);
    apply(step);
}

// The first window with room for a step above in another tier has that tier's shaders made, so
// that the try, seconds later, does not pay for them in its first frame as well.
void GraphicsQuality::prepareTierAbove() {
    const std::size_t step = controller_->step();
    // Step 0 has nothing above it, and step - 1 below would wrap round as it is unsigned.
    if (step == 0 || controller_->windowsWithRoom() == 0) return;
    const std::size_t above = ladder_[step - 1].tier;
    // From step 3 ("low" at 0.75) the step above is "medium", so it is prepared; from step 4 it is
    // still "low", so nothing is done.
    if (above == ladder_[step].tier || prepared_[above]) return;
    prepared_[above] = true;
    renderer_.prepare(qualityTiers()[above]);
}

void GraphicsQuality::apply(const QualityStep& step) {
    const QualityTier& tier = qualityTiers()[step.tier];
    if (!renderer_.setQuality(tier, step.scale))
        log::warning("graphics tier " + std::string(tier.name) + " is not available here");
}

}  // namespace platform
