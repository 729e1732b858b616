// The game's sound setting on the running engine's audio device.
#include "progress/GameSounds.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "progress/PrefKeys.h"
#include "progress/Store.h"

namespace progress {

void applySoundSetting() {
    if (!platform::Engine::exists()) return;
    if (auto* device = platform::Engine::current().system<platform::AudioDevice>())
        device->setMuted(platform::AudioBus::Effects, readInt(kSound) == 1);
}

}  // namespace progress
