// Controls panel operations. Every write is saved at once; scene loads happen after the frame.
#include "level/UIButtonController.h"

#include "ads/GoogleAdManager.h"
#include "level/ControlLayout.h"
#include "level/LevelResult.h"
#include "level/LevelScene.h"
#include "level/SceneManagerScript.h"
#include "platform/core/Clock.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Image.h"
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"
#include "save/ResultHandOff.h"
#include "save/Store.h"
#include "shared/BackgroundAudioManager.h"
#include "shared/GameSounds.h"
#include "shared/StorePage.h"

using save::readInt;
using save::writeInt;

namespace {

// Splits the non-London levels for GoLevels: 1 to 10 store 0 as the list's scroll value, 11 to 20
// store 1.
constexpr int kLastFirstHalfLevel = 10;

// A button that is unset or carries no Image is skipped, so a scene may leave out some of the
// panel's buttons.
void setFace(const platform::Ref<platform::Button>& button, const platform::Sprite& face) {
    if (!button) return;
    if (auto* image = button->getComponent<platform::Image>()) image->sprite = face;
}

}  // namespace

void UIButtonController::onEnable() {
    SceneManagerScript::OnActionPoliceCarSelected.subscribe(this, &UIButtonController::PlayPliceSiren);
    GoogleAdManager::OnActionVideoLoaded.subscribe(this, &UIButtonController::PlayVideoAnimation);
}

void UIButtonController::onDisable() {
    SceneManagerScript::OnActionPoliceCarSelected.unsubscribe(this, &UIButtonController::PlayPliceSiren);
    GoogleAdManager::OnActionVideoLoaded.unsubscribe(this, &UIButtonController::PlayVideoAnimation);
}

void UIButtonController::onStart() {
    ADSS = platform::findServiceWithTag<GoogleAdManager>(tags::kAds);
    intMusic = readInt(save::kMusic);
    audioBackground = platform::findServiceWithTag<BackgroundAudioManager>(tags::kAudio);
}

// The siren follows the music setting, where 0 means on. It tests the cached intMusic, not the
// store, so onStart and the settings handlers have to refresh that field.
void UIButtonController::PlayPliceSiren() {
    if (intMusic != 0 || !sourceSiren) return;
    sourceSiren->clip = clipSiren;
    sourceSiren->play();
}

void UIButtonController::PlayVideoAnimation() {
    if (videoAnimation) videoAnimation->play();
}

void UIButtonController::StopVideoAnimation() {
    if (videoAnimation) videoAnimation->stop();
}

// Outside a numbered scene nothing is loaded or written, but the time scale is still reset. London
// levels leave the stored scroll value alone, since it belongs to the other list.
void UIButtonController::GoLevels() {
    const int level = save::levelOfScene(platform::Scenes::activeName());
    if (level != 0) platform::Scenes::load(level::levelSelectOf(level));
    if (level != 0 && !save::isLondonLevel(level))
        writeInt(save::kScrollRectLevel, level <= kLastFirstHalfLevel ? 0 : 1);
    platform::Time::setTimeScale(1.f);
}

// The button order in this list is positional and has to match what applyControlLayout expects.
void UIButtonController::applyLayout(int selection) {
    level::applyControlLayout(selection, {accButton, revButton, steeringButton, brakeButton, controlLeft});
}

// Loading the active scene's own name restarts the level.
void UIButtonController::clickRetry() {
    showInterstitial();
    applyLayout(readInt(save::kSelection));
    platform::Scenes::load(platform::Scenes::activeName());
    platform::Time::setTimeScale(1.f);
}

// On from a passed level, through the same interstitial request as a retry. The level's result
// goes to its button now: the next level's clearing will take the one "Star" slot before any
// level select opens (and from level 20 or 30 that select is the other list).
void UIButtonController::clickNext() {
    const int level = save::levelOfScene(platform::Scenes::activeName());
    if (level == 0) return;
    // The stars are handed over only while this level's star key is 1. The braces end the save
    // action before the ad request and the scene load.
    if (readInt(save::levelStarKey(level)) == 1) {
        const auto handOff = save::oneAction();
        save::handOverResult(level, readInt(save::kStar));
    }
    showInterstitial();
    platform::Scenes::load(level::sceneAfter(level));
    platform::Time::setTimeScale(1.f);
}

// Settings are read afresh from the store, so the faces match what was last saved. For sound and
// music a stored 1 means off.
void UIButtonController::clickOnSettings() {
    showInterstitial();
    intSound = readInt(save::kSound);
    intMusic = readInt(save::kMusic);
    intSelection = readInt(save::kSelection);
    setFace(sound, intSound == 1 ? sound_off : sound_on);
    setFace(music, intMusic == 1 ? music_off : music_on);
    // Any other stored selection leaves both faces as they are.
    if (intSelection == 0 || intSelection == 1) {
        setFace(selectLeft, intSelection == 0 ? select_on : select_off);
        setFace(selectRight, intSelection == 0 ? select_off : select_on);
    }
    // The page being covered is hidden and its name stored, which is how clickOnSettingsBack knows
    // what to reopen. If both pages were active, the game-over name would remain, being written
    // last.
    if (pausePage && pausePage->activeSelf()) {
        pausePage->setActive(false);
        save::writeString(save::kActivatePage, kPausePage);
    }
    if (gameoverPage && gameoverPage->activeSelf()) {
        gameoverPage->setActive(false);
        save::writeString(save::kActivatePage, kGameoverPage);
    }
    if (settingsPage) settingsPage->setActive(true);
}

// Reopens the page named in the store; a name matching neither page opens none, and settings close
// all the same. The layout is applied here because the select buttons only save the choice.
void UIButtonController::clickOnSettingsBack() {
    strPages = save::readString(save::kActivatePage);
    intSelection = readInt(save::kSelection);
    if (strPages == kPausePage) {
        if (pausePage) pausePage->setActive(true);
    } else if (strPages == kGameoverPage) {
        if (gameoverPage) gameoverPage->setActive(true);
    }
    applyLayout(intSelection);
    if (settingsPage) settingsPage->setActive(false);
}

void UIButtonController::clickSound() {
    intSound = readInt(save::kSound);
    // Only 0 and 1 can be toggled; with any other value the face and the store stay unchanged.
    if (intSound != 0 && intSound != 1) return;
    setFace(sound, intSound == 0 ? sound_off : sound_on);
    // Flips the flag, 0 to 1 or 1 to 0. It is stored before applySoundSetting, which is handed no
    // value of its own.
    writeInt(save::kSound, 1 - intSound);
    shared::applySoundSetting();
}

// Changes the face, the background music and the siren first and stores the new flag last. A
// stored 0 means music is on, so this click mutes it and writes 1.
void UIButtonController::clickMusic() {
    intMusic = readInt(save::kMusic);
    if (intMusic != 0 && intMusic != 1) return;
    const bool mute = intMusic == 0;
    setFace(music, mute ? music_off : music_on);
    setBackgroundMusic(!mute);
    // The siren is touched only while the police car is the active one, so unmuting with another
    // car does not start it.
    if (policeCar && policeCar->activeSelf() && sourceSiren) {
        if (mute)
            sourceSiren->stop();
        else
            sourceSiren->play();
    }
    writeInt(save::kMusic, mute ? 1 : 0);
}

// Left is stored as 0 and right as 1. The driving controls do not move yet; that happens in
// applyLayout, on leaving settings or on a retry.
void UIButtonController::clickSelectLeft() {
    setFace(selectLeft, select_on);
    setFace(selectRight, select_off);
    writeInt(save::kSelection, 0);
}

void UIButtonController::clickSelectRight() {
    setFace(selectLeft, select_off);
    setFace(selectRight, select_on);
    writeInt(save::kSelection, 1);
}

// Only a configured https address is opened, passed to the system opener as one argument.
void UIButtonController::clickOnRateUs() { shared::openStorePage(); }

// The service is looked up in onStart; without one the request is dropped and the caller carries
// on with its load or page change.
void UIButtonController::showInterstitial() {
    if (ADSS) ADSS->ShowInterstitial();
}

void UIButtonController::setBackgroundMusic(bool playing) {
    if (!audioBackground) return;
    if (playing)
        audioBackground->PlayBack();
    else
        audioBackground->StopBack();
}
