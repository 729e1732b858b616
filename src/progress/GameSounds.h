// Sounds the game adds to the engine's clip library at start-up: the bump and the button click.
// Made by the same synthesiser as the rest; the game's audio settings are applied here too.
#pragma once

#include <string_view>

namespace platform {
class ClipLibrary;
}

namespace progress {

inline constexpr std::string_view kImpactClip = "impact";      // one-shot, played louder for harder bumps
inline constexpr std::string_view kClickClip = "button_click";  // one-shot, soft

void addGameClips(platform::ClipLibrary& library);

// "sound" 1 silences the sound effects (every source on the effects bus); the music plays on.
// Applied to the running engine's audio device, if there is one.
void applySoundSetting();

}  // namespace progress
