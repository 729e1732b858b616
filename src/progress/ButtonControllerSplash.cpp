// Only Play, closing the prompt and rating count towards the next prompt; the garage and the
// settings do not.
#include "progress/ButtonControllerSplash.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Image.h"
#include "progress/GameSounds.h"
#include "progress/PrefKeys.h"
#include "progress/SceneFlow.h"
#include "progress/Store.h"
#include "progress/StorePage.h"
#include "progress/Widgets.h"

using progress::setActive;
using progress::showSprite;

// Runs the splash menu: the click handlers read and write stored preferences and switch pages and
// sprites to match. The rating counter is loaded once at start into `counter`; later actions raise
// that copy and write it back, so start-up has to come before the first counted click. The sound,
// music and selection values are read again each time the settings page opens.
void ButtonControllerSplash::onStart() {
    counter = progress::readInt(progress::kRatingCounter);
    if (!ratingDue(counter))
        setActive(rattingsPage, false);
    else
        startRoutine(ShowRatingsPage());
    audioBackground = platform::findServiceWithTag<BackgroundAudioManager>("AUDIO");
    intMusic = progress::readInt(progress::kMusic);
}

platform::Routine ButtonControllerSplash::ShowRatingsPage() {
    // Nothing is switched before the delay has passed, so until then the page keeps the state the
    // scene gave it.
    co_await platform::waitSeconds(kRatingDelaySeconds);
    setActive(rattingsPage, true);
}

void ButtonControllerSplash::countAction() {
    // The member is raised, not the stored value: with 4 loaded at start, Play writes 5 and a
    // later rating writes 6.
    ++counter;
    progress::writeInt(progress::kRatingCounter, counter);
}

void ButtonControllerSplash::clickOnPlay() {
    progress::leaveTo("Environment");
    countAction();
}

void ButtonControllerSplash::clickOnGarage() { progress::leaveTo("Garage"); }

void ButtonControllerSplash::clickOnSettings() {
    intSound = progress::readInt(progress::kSound);
    intMusic = progress::readInt(progress::kMusic);
    intSelection = progress::readInt(progress::kSelection);
    // A stored 1 means off, so a setting of 0 shows the "on" sprite.
    showSprite(sound, intSound == 1 ? sound_off : sound_on);
    showSprite(music, intMusic == 1 ? music_off : music_on);
    // Any value other than 0 or 1 leaves both selection sprites as they are.
    if (intSelection == 0) {
        showSprite(selectLeft, select_on);
        showSprite(selectRight, select_off);
    } else if (intSelection == 1) {
        showSprite(selectLeft, select_off);
        showSprite(selectRight, select_on);
    }
    setActive(settingsPage, true);
    setActive(splashPage, false);
}

void ButtonControllerSplash::clickOnSettingsBack() {
    setActive(settingsPage, false);
    setActive(splashPage, true);
}

void ButtonControllerSplash::clickSound() {
    const int before = progress::readInt(progress::kSound);
    if (before != 0 && before != 1) return;
    // The sprite shows the value the toggle is about to store: 0 becomes 1, which is off.
    showSprite(sound, before == 0 ? sound_off : sound_on);
    progress::toggleSetting(progress::kSound);
    // Has to follow the toggle, because it reads the setting back from the store.
    progress::applySoundSetting();
}

void ButtonControllerSplash::clickMusic() {
    const int before = progress::readInt(progress::kMusic);
    if (before == 0) {
        showSprite(music, music_off);
        // Without a music object the sprite and the stored setting still change.
        if (audioBackground) audioBackground->StopBack();
    } else if (before == 1) {
        showSprite(music, music_on);
        if (audioBackground) audioBackground->PlayBack();
    } else {
        // An unexpected value leaves sprite, playback and preference untouched.
        return;
    }
    progress::toggleSetting(progress::kMusic);
}

void ButtonControllerSplash::clickSelectLeft() {
    showSprite(selectLeft, select_on);
    showSprite(selectRight, select_off);
    // 0 stands for left and 1 for right, as clickOnSettings reads them back.
    progress::writeInt(progress::kSelection, 0);
}

void ButtonControllerSplash::clickSelectRight() {
    showSprite(selectRight, select_on);
    showSprite(selectLeft, select_off);
    progress::writeInt(progress::kSelection, 1);
}

void ButtonControllerSplash::RatingsBack() {
    setActive(rattingsPage, false);
    countAction();
}

void ButtonControllerSplash::clickOnRateUs() {
    progress::openStorePage();
    // The handler also works with the prompt missing or hidden; the action is counted either way.
    if (rattingsPage && rattingsPage->activeInHierarchy()) rattingsPage->setActive(false);
    countAction();
}

void ButtonControllerSplash::clickOnQuit() { platform::Engine::current().requestQuit(); }
