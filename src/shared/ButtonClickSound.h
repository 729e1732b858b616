// A soft click for every button pressed anywhere in the game. Lives on a child of the kept
// "AUDIO" object, so it plays on across the scene load a button may start. Muted with the other
// sound effects by "sound", and with everything by "music".
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class ButtonClickSound : public platform::Component {
public:
    platform::Ref<platform::AudioSource> source;

    void onEnable() override;
    void onDisable() override;
    void OnButtonClicked();
};
