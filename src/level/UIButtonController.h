// The in-level panel of non-driving buttons: back to the level list, retry, next, the settings page
// (sound, music, control layout) and its way back, and the rating link. It also starts the police
// siren and the video-offer animation when told to. Pausing belongs to the HUD.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

class GoogleAdManager;
class BackgroundAudioManager;

class UIButtonController : public platform::Component {
public:
    static constexpr const char* kPausePage = "pause";
    static constexpr const char* kGameoverPage = "gameover";

    platform::Ref<GoogleAdManager> ADSS;
    platform::Ref<platform::AudioSource> sourceSiren;
    platform::AudioClipHandle clipSiren;
    platform::Ref<platform::Entity> settingsPage, pausePage, gameoverPage;
    platform::Ref<platform::Entity> accButton, revButton, steeringButton, controlLeft;
    platform::Ref<platform::Entity> brakeButton;  // layout 0's; layout 1 has its own inside controlLeft
    platform::Ref<platform::Button> sound, music, selectLeft, selectRight;
    platform::Sprite sound_on, sound_off, music_on, music_off, select_on, select_off;
    int intSound = 0, intMusic = 0, intSelection = 0;
    std::string strPages;
    platform::Ref<BackgroundAudioManager> audioBackground;
    platform::Ref<platform::Entity> policeCar;
    platform::Ref<platform::Animation> videoAnimation;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    void PlayPliceSiren();
    void PlayVideoAnimation();
    void StopVideoAnimation();
    void GoLevels();
    void clickRetry();
    void clickNext();
    void clickOnSettings();
    void clickOnSettingsBack();
    void clickSound();
    void clickMusic();
    void clickSelectLeft();
    void clickSelectRight();
    void clickOnRateUs();

private:
    void showInterstitial();
    void setBackgroundMusic(bool playing);
    void applyLayout(int selection);
};
