// The game's sounds, synthesised once when the engine starts (on a worker thread, so start-up
// does not wait for it; the first lookup does, if it comes early) and found by name. Scenes give
// these handles to their AudioSources; a missing library or an unknown name gives an empty
// handle (logged), which sources treat as silence.
#pragma once

#include <future>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace platform {

namespace clips {
// Engine loops: the low pair sounds right at pitch 1..6, the high pair at 0.25..1.5.
inline constexpr std::string_view kEngineLowAccel = "engine_low_accel";
inline constexpr std::string_view kEngineLowDecel = "engine_low_decel";
inline constexpr std::string_view kEngineHighAccel = "engine_high_accel";
inline constexpr std::string_view kEngineHighDecel = "engine_high_decel";
inline constexpr std::string_view kSkid = "skid";                // loop
inline constexpr std::string_view kBeep = "countdown_beep";      // one-shot
inline constexpr std::string_view kStarJingle = "star_jingle";   // one-shot
inline constexpr std::string_view kPoliceSiren = "police_siren"; // loop
inline constexpr std::string_view kMusic = "background_music";   // loop
}  // namespace clips

class ClipLibrary : public EngineSystem {
public:
    ClipLibrary();

    // The clip of that name, or empty.
    AudioClipHandle get(std::string_view name) const;
    const std::vector<AudioClipHandle>& all() const { return clips_.get(); }
    // Adds a clip the game makes itself; a name already there keeps its first clip.
    void add(AudioClip clip);
    // The running engine's clip of that name; empty (and a warning) when there is none.
    static AudioClipHandle find(std::string_view name);

private:
    std::shared_future<std::vector<AudioClipHandle>> clips_;
    std::vector<AudioClipHandle> added_;
};

// The whole catalogue, made from scratch; the same every call. Used by ClipLibrary and tests.
std::vector<AudioClip> synthesiseClips();

}  // namespace platform
