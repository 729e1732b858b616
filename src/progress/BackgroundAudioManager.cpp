// Music follows the "music" setting from the first frame of the run.
#include "progress/BackgroundAudioManager.h"

#include "platform/core/Scenes.h"
#include "progress/PrefKeys.h"
#include "progress/Store.h"

void BackgroundAudioManager::onCreate() { platform::keepAcrossLoads(entity()); }

// The clip is set even when the music is off, because PlayBack sets none and may be the first call
// to start it.
void BackgroundAudioManager::onStart() {
    intMusic = progress::readInt(progress::kMusic);
    if (!sourceBackground) return;
    sourceBackground->clip = clipBackground;
    if (intMusic != 0)
        sourceBackground->stop();
    else
        sourceBackground->play();
}

// Does not look at the setting; a caller such as the main menu's clickMusic decides whether music
// is wanted.
void BackgroundAudioManager::PlayBack() {
    if (sourceBackground) sourceBackground->play();
}

void BackgroundAudioManager::StopBack() {
    if (sourceBackground) sourceBackground->stop();
}
