// The engine sound of one car: up to four looping clips whose pitch follows the revs and whose
// mix follows the accelerator. It starts when the main camera comes within range and while
// the "music" setting is 0; it never touches the wheels' skid sounds. The engine sources live
// on the car's child "EngineAudio", which is destroyed whenever the sound stops.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class CarController;

enum class EngineAudioOptions { Simple = 0, FourChannel = 1 };

class CarAudio : public platform::Component {
public:
    static constexpr const char* kSourcesName = "EngineAudio";

    EngineAudioOptions engineSoundStyle = EngineAudioOptions::FourChannel;
    platform::AudioClipHandle lowAccelClip;
    platform::AudioClipHandle lowDecelClip;
    platform::AudioClipHandle highAccelClip;
    platform::AudioClipHandle highDecelClip;
    float pitchMultiplier = 1.f;
    float lowPitchMin = 1.f;
    float lowPitchMax = 6.f;
    float highPitchMultiplier = 0.25f;
    float maxRolloffDistance = 500.f;
    float dopplerLevel = 1.f;
    bool useDoppler = true;

    void onFrame() override;
    void onDisable() override;

    bool started() const { return m_StartedSound; }
    platform::AudioSource* lowAccel() const { return m_LowAccel.get(); }
    platform::AudioSource* lowDecel() const { return m_LowDecel.get(); }
    platform::AudioSource* highAccel() const { return m_HighAccel.get(); }
    platform::AudioSource* highDecel() const { return m_HighDecel.get(); }
    // The engine sources that exist right now (0 while stopped).
    int sourceCount() const;

private:
    void StartSound();
    void StopSound();
    platform::AudioSource* SetUpEngineAudioSource(const platform::AudioClipHandle& clip);

    platform::Ref<platform::AudioSource> m_LowAccel, m_LowDecel, m_HighAccel, m_HighDecel;
    platform::Ref<platform::Entity> sources_;
    bool m_StartedSound = false;
    platform::Ref<CarController> m_CarController;
    int intMusic = 0;
};
