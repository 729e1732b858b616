// The main menu: Play, Garage, Quit on the desktop, the settings page (sound, music, control layout) and the rating
// prompt, shown 2 s after the menu opens whenever "ratingCounter" is a multiple of 5 (from 5).
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "shared/BackgroundAudioManager.h"

class ButtonControllerSplash : public platform::Component {
public:
    static constexpr double kRatingDelaySeconds = 2.0;
    static constexpr int kRatingEvery = 5;

    platform::Ref<platform::Entity> settingsPage;
    platform::Ref<platform::Entity> splashPage;
    platform::Ref<platform::Button> sound, music;
    platform::Ref<platform::Button> selectLeft, selectRight;
    platform::Sprite sound_on, sound_off, music_on, music_off, select_on, select_off;
    int intSound = 0, intMusic = 0, intSelection = 0;
    int intSelectLeft = 0, intSelectRight = 0;
    platform::Ref<BackgroundAudioManager> audioBackground;
    platform::Ref<platform::Entity> rattingsPage;
    int counter = 0;

    void onStart() override;

    void clickOnPlay();
    void clickOnGarage();
    void clickOnSettings();
    void clickOnSettingsBack();
    void clickSound();
    void clickMusic();
    void clickSelectLeft();
    void clickSelectRight();
    void RatingsBack();
    void clickOnRateUs();
    // Ends the game (the desktop build's QUIT; other builds have no such button).
    void clickOnQuit();

    platform::Routine ShowRatingsPage();

    // Whether the menu opening with this counter shows the rating prompt.
    static bool ratingDue(int counter) { return counter >= 3 && counter % kRatingEvery == 0; }

private:
    void countAction();
};
