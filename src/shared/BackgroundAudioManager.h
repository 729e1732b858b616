// The background music: one object (tag "AUDIO") created by the start-up scene and kept across
// every load. Screens find it by tag and call PlayBack/StopBack; the one place that creates the
// kept services checks the tag first, so the player itself needs no guard against a second copy.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class BackgroundAudioManager : public platform::Component {
public:
    platform::Ref<platform::AudioSource> sourceBackground;
    platform::AudioClipHandle clipBackground;
    int intMusic = 0;

    void onCreate() override;
    // Plays when "music" is 0 (audio on), stays silent otherwise.
    void onStart() override;

    void PlayBack();
    void StopBack();
};
