// Only Play, closing the prompt and rating count towards the next prompt; the garage and the
// settings do not.
#include "menus/ButtonControllerSplash.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Image.h"
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "shared/GameSounds.h"
#include "shared/SceneFlow.h"
#include "shared/StorePage.h"
#include "shared/Widgets.h"

using shared::setActive;
using shared::showSprite;

// The counter is due at 5, 10, 15 and so on; 0 is also a multiple of 5 but is ruled out by the
// lower bound in ratingDue. The due branch does not hide the prompt, so it relies on the page
// starting inactive until the routine shows it.
void ButtonControllerSplash::onStart() {
    counter = save::readInt(save::kRatingCounter);
    if (!ratingDue(counter))
        setActive(rattingsPage, false);
    else
        startRoutine(ShowRatingsPage());
    audioBackground = platform::findServiceWithTag<BackgroundAudioManager>(tags::kAudio);
    intMusic = save::readInt(save::kMusic);
}

// Suspends at the wait and shows the prompt when resumed, so onStart carries on without delay.
platform::Routine ButtonControllerSplash::ShowRatingsPage() {
    co_await platform::waitSeconds(kRatingDelaySeconds);
    setActive(rattingsPage, true);
}

// Writes the count at once, but the prompt is judged only in onStart: going from 4 to 5 shows it
// the next time the menu opens, not now.
void ButtonControllerSplash::countAction() {
    ++counter;
    save::writeInt(save::kRatingCounter, counter);
}

void ButtonControllerSplash::clickOnPlay() {
    shared::leaveTo(names::kEnvironmentScene);
    countAction();
}

void ButtonControllerSplash::clickOnGarage() { shared::leaveTo(names::kGarageScene); }

// Reads the settings afresh on each opening, because the click handlers write to the store without
// updating these fields.
void ButtonControllerSplash::clickOnSettings() {
    intSound = save::readInt(save::kSound);
    intMusic = save::readInt(save::kMusic);
    intSelection = save::readInt(save::kSelection);
    // The stored flag is inverted: 1 means off, and other values show the "on" sprite.
    showSprite(sound, intSound == 1 ? sound_off : sound_on);
    showSprite(music, intMusic == 1 ? music_off : music_on);
    // 0 marks the left layout and 1 the right; another value leaves both sprites as they were.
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

// The sprite is picked from the value before the toggle, so 0 (on) turns to the "off" sprite.
// applySoundSetting is given no value, so the new one is stored first.
void ButtonControllerSplash::clickSound() {
    const int before = save::readInt(save::kSound);
    if (before != 0 && before != 1) return;
    showSprite(sound, before == 0 ? sound_off : sound_on);
    save::toggleSetting(save::kSound);
    shared::applySoundSetting();
}

// A value other than 0 or 1 returns before the toggle and stays untouched. Without an audio
// manager the sprite and the setting still change.
void ButtonControllerSplash::clickMusic() {
    const int before = save::readInt(save::kMusic);
    if (before == 0) {
        showSprite(music, music_off);
        if (audioBackground) audioBackground->StopBack();
    } else if (before == 1) {
        showSprite(music, music_on);
        if (audioBackground) audioBackground->PlayBack();
    } else {
        return;
    }
    save::toggleSetting(save::kMusic);
}

void ButtonControllerSplash::clickSelectLeft() {
    showSprite(selectLeft, select_on);
    showSprite(selectRight, select_off);
    save::writeInt(save::kSelection, 0);
}

void ButtonControllerSplash::clickSelectRight() {
    showSprite(selectRight, select_on);
    showSprite(selectLeft, select_off);
    save::writeInt(save::kSelection, 1);
}

void ButtonControllerSplash::RatingsBack() {
    setActive(rattingsPage, false);
    countAction();
}

// Counts whether or not the prompt was showing. Rating at 5 stores 6, so the next prompt is due at
// 10.
void ButtonControllerSplash::clickOnRateUs() {
    shared::openStorePage();
    if (rattingsPage && rattingsPage->activeInHierarchy()) rattingsPage->setActive(false);
    countAction();
}

void ButtonControllerSplash::clickOnQuit() { platform::Engine::current().requestQuit(); }
