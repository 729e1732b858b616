// Creating them twice would add a second music player: the tag lookup guards against that.
#include "scenes/PersistentServices.h"

#include "ads/AdsServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "progress/BackgroundAudioManager.h"

namespace scenes {
namespace {

// Builds the music and ads objects on request. createAudioAndAds looks up the two tags separately,
// so one object can be created while the other already exists. createAudio only wires the source
// and its manager together and starts no playback.
constexpr float kMusicVolume = 0.45f;

void createAudio() {
    platform::Entity& audio = platform::createEntity("BackgroundAudio");
    audio.setTag("AUDIO");
    auto& source = audio.addComponent<platform::AudioSource>();
    source.loop = true;
    source.volume = kMusicVolume;
    source.spatialBlend = 0.f;
    // The manager needs both the source and the clip: its onStart returns early without a source,
    // and it is onStart that puts the clip on the source.
    auto& manager = audio.addComponent<BackgroundAudioManager>();
    manager.sourceBackground = &source;
    manager.clipBackground = platform::ClipLibrary::find(platform::clips::kMusic);
}

void createAds() { addAdsServices(platform::createEntity("AdManager")); }

}  // namespace

void createAudioAndAds() {
    if (!platform::findWithTag("AUDIO")) createAudio();
    if (!platform::findWithTag("ADS")) createAds();
}

}  // namespace scenes
