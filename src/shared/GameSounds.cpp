// The game's sound setting on the running engine's audio device.
#include "shared/GameSounds.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

namespace shared {

void applySoundSetting() {
    if (!platform::Engine::exists()) return;
    if (auto* device = platform::Engine::current().system<platform::AudioDevice>())
        device->setMuted(platform::AudioBus::Effects, save::readInt(save::kSound) == 1);
}

}  // namespace shared
