// Music follows the "music" setting from the first frame of the run.
#include "shared/BackgroundAudioManager.h"

#include "platform/core/Scenes.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

// Keeps the music object alive across scene loads and applies the stored setting once, in onStart.
// PlayBack and StopBack then act on the source directly, without reading the setting again or
// updating intMusic.
void BackgroundAudioManager::onCreate() { platform::keepAcrossLoads(entity()); }

void BackgroundAudioManager::onStart() {
    intMusic = save::readInt(save::kMusic);
    if (!sourceBackground) return;
    sourceBackground->clip = clipBackground;
    if (intMusic != 0)
        sourceBackground->stop();
    else
        sourceBackground->play();
}

void BackgroundAudioManager::PlayBack() {
    if (sourceBackground) sourceBackground->play();
}

void BackgroundAudioManager::StopBack() {
    if (sourceBackground) sourceBackground->stop();
}
