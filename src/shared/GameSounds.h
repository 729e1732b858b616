// The game's audio settings, applied to the engine.
#pragma once

namespace shared {

// "sound" 1 silences the sound effects (every source on the effects bus); the music plays on.
// Applied to the running engine's audio device, if there is one.
void applySoundSetting();

}  // namespace shared
