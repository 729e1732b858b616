// Creating them twice would add a second music player: the tag lookup guards against that.
#include "shared/PersistentServices.h"

#include "ads/AdsServices.h"
#include "content/Sounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "save/ObjectNames.h"
#include "shared/BackgroundAudioManager.h"
#include "shared/ButtonClickSound.h"
#include "shared/GameSounds.h"

namespace shared {
namespace {

constexpr float kMusicVolume = 0.45f;

void createAudio() {
    platform::Entity& audio = platform::createEntity("BackgroundAudio");
    audio.setTag(tags::kAudio);
    auto& source = audio.addComponent<platform::AudioSource>();
    source.loop = true;
    source.volume = kMusicVolume;
    source.spatialBlend = 0.f;
    auto& manager = audio.addComponent<BackgroundAudioManager>();
    manager.sourceBackground = &source;
    manager.clipBackground = platform::ClipLibrary::find(content::clips::kMusic);
    source.bus = platform::AudioBus::Music;

    // In the audio object's own scene: it may already be kept across loads.
    auto& clicks = audio.scene().createEntity("ButtonClicks", &audio).addComponent<platform::AudioSource>();
    clicks.clip = platform::ClipLibrary::find(content::clips::kClick);
    clicks.spatialBlend = 0.f;
    clicks.entity().addComponent<ButtonClickSound>().source = &clicks;
}

void createAds() { addAdsServices(platform::createEntity("AdManager")); }

}  // namespace

void createAudioAndAds() {
    shared::applySoundSetting();
    if (!platform::findWithTag(tags::kAudio)) createAudio();
    if (!platform::findWithTag(tags::kAds)) createAds();
}

}  // namespace shared
