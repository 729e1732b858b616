// The game's sounds, synthesised from recipes: engine loops, skid, countdown beep, star jingle,
// police siren, background music, the bump and the button click. The engine's ClipLibrary makes
// them once at start and finds them by these names.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content {

namespace clips {
// Engine loops: the low pair sounds right at pitch 1..6, the high pair at 0.25..1.5.
inline constexpr std::string_view kEngineLowAccel = "engine_low_accel";
inline constexpr std::string_view kEngineLowDecel = "engine_low_decel";
inline constexpr std::string_view kEngineHighAccel = "engine_high_accel";
inline constexpr std::string_view kEngineHighDecel = "engine_high_decel";
inline constexpr std::string_view kSkid = "skid";                 // loop
inline constexpr std::string_view kBeep = "countdown_beep";       // one-shot
inline constexpr std::string_view kStarJingle = "star_jingle";    // one-shot
inline constexpr std::string_view kPoliceSiren = "police_siren";  // loop
inline constexpr std::string_view kMusic = "background_music";    // loop
inline constexpr std::string_view kImpact = "impact";             // one-shot, played louder for harder bumps
inline constexpr std::string_view kClick = "button_click";        // one-shot, soft
}  // namespace clips

// The music, engine, skid, beep, jingle and siren clips, made from scratch; the same every call.
std::vector<platform::AudioClip> synthesiseClips();
// Those and the bump and the click: everything the game plays.
std::vector<platform::AudioClip> allClips();

}  // namespace content
