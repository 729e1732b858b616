// The player's graphics choice applied to the renderer: "auto" (the default) starts at the tier
// the GL suits and lets AdaptiveQuality move along the ladder from the measured frame times; a
// tier name holds that tier. The choice itself is kept by the caller (the "graphics" setting).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/AdaptiveQuality.h"
#include "platform/render/QualityTier.h"

namespace platform {

class Renderer;

// The settings key that keeps the player's choice.
inline constexpr char kGraphicsSetting[] = "graphics";

class GraphicsQuality : public EngineSystem {
public:
    static constexpr std::string_view kAuto = "auto";
    // "auto", then every tier, best first.
    static std::vector<std::string> choices();
    // The choice after `current` in choices(), wrapping round; an unknown one goes to "auto".
    static std::string nextChoice(std::string_view current);
    static bool isChoice(std::string_view name);

    // `adaptive`: whether "auto" follows the frame times (counted runs keep the starting step, so
    // that their pictures repeat). `frameCapSeconds`: the display's refresh period when swaps wait
    // for it (vsync), 0 when frames go as fast as they can.
    GraphicsQuality(Renderer& renderer, std::string_view choice, bool adaptive, double frameCapSeconds);

    // Applies a choice at once; an unknown name is logged and read as "auto".
    void choose(std::string_view choice);
    const std::string& choice() const { return choice_; }
    void setAdaptive(bool on) { adaptive_ = on; }
    // The ladder step in use (auto), or none for a fixed tier.
    std::optional<std::size_t> step() const;

    void afterFrame() override;

private:
    void apply(const QualityStep& step);
    void prepareTierAbove();

    Renderer& renderer_;
    std::string choice_;
    bool adaptive_;
    AdaptiveQuality::Tuning tuning_;
    std::vector<QualityStep> ladder_;
    std::optional<AdaptiveQuality> controller_;
    std::uint64_t lastFrame_ = 0;
    std::vector<bool> prepared_;  // per tier: its shaders were made ahead of a try up
};

}  // namespace platform
