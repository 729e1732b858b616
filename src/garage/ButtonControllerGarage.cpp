// A car is unlocked only by a rewarded video watched to the end: the video button remembers its
// car and the unlock is saved the moment the video has played to its end (or when the ad manager
// reports the reward, whichever comes first); its button goes half a second later. Skipped,
// failed or missing videos unlock nothing.
#include "garage/ButtonControllerGarage.h"

#include "ads/AdsVeyra.h"
#include "ads/GoogleAdManager.h"
#include "garage/CarColorHandler.h"
#include "garage/PlayerSwitchController.h"
#include "platform/core/Entity.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Image.h"
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "shared/SceneFlow.h"
#include "shared/Widgets.h"

using shared::setActive;
using shared::showSprite;

using platform::Color32;

// Runs the garage screen: browsing the cars, choosing one, painting it and unlocking it by video.
// The arrows change playerNumber, and onFrame notices the change and puts the stored paint on the
// new model. A car counts as locked while its video button is active, and both selectCar and
// applySwatch ask for that before they act. askVideoFor notes the car in pendingVideoCar_, which
// the reward and skip events then use up, so the saved flag and the hidden button follow from a
// single request.
const std::array<ButtonControllerGarage::Swatch, 20> ButtonControllerGarage::kSwatches{{
    {"BettlesYellowButtonClick", 0, Color32{218, 157, 0, 255}, "bettlesYellow"},
    {"BettlesRedButtonClick", 0, Color32{195, 0, 0, 255}, "bettlesRed"},
    {"BettlesWhiteButtonClick", 0, Color32{142, 142, 142, 255}, "bettlesWhite"},
    {"BettlesPinkButtonClick", 0, Color32{198, 99, 214, 255}, "bettlesPink"},
    {"BettlesBlueButtonClick", 0, Color32{0, 43, 144, 255}, "bettlesBlue"},
    {"MustankRedButtonClick", 1, Color32{144, 0, 0, 255}, "mustankRed"},
    {"MustankBlackButtonClick", 1, Color32{13, 13, 13, 255}, "mustankBlack"},
    {"MustankBlueButtonClick", 1, Color32{0, 4, 86, 255}, "mustankBlue"},
    {"MustankGreenButtonClick", 1, Color32{0, 15, 2, 255}, "mustankGreen"},
    {"MustankSkyButtonClick", 1, Color32{2, 163, 142, 255}, "mustankSky"},
    {"PontiacOrangeButtonClick", 2, Color32{204, 31, 0, 255}, "pontiacOrange"},
    {"PontiacRedButtonClick", 2, Color32{173, 5, 0, 255}, "pontiacRed"},
    {"PontiacYellowButtonClick", 2, Color32{236, 156, 0, 255}, "pontiacYellow"},
    {"PontiacBlueButtonClick", 2, Color32{0, 4, 86, 255}, "pontiacBlue"},
    {"PontiacSkyButtonClick", 2, Color32{2, 97, 163, 255}, "pontiacSky"},
    {"LamboRedButtonClick", 4, Color32{186, 0, 0, 255}, "lamboRed"},
    {"LamboBlackButtonClick", 4, Color32{17, 17, 17, 255}, "lamboBlack"},
    {"LamboGreenButtonClick", 4, Color32{96, 178, 3, 255}, "lamboGreen"},
    {"LamboOrangeButtonClick", 4, Color32{210, 117, 0, 255}, "lamboOrange"},
    {"LamboVioletButtonClick", 4, Color32{52, 0, 118, 255}, "lamboViolet"},
}};

// Car 0 has no key, as it is never locked. Callers must test for null before they write.
const char* ButtonControllerGarage::unlockKey(int car) {
    switch (car) {
        case 1:
            return save::kTurnOffVideoButtonMustank;
        case 2:
            return save::kTurnOffVideoButtonPontiac;
        case 3:
            return save::kTurnOffVideoButtonPolice;
        case 4:
            return save::kTurnOffVideoButtonLambo;
        default:
            return nullptr;
    }
}

const platform::Ref<platform::Button>& ButtonControllerGarage::selectButton(int car) const {
    // The function returns a reference, so an unknown car needs an empty object that outlives the
    // call.
    static const platform::Ref<platform::Button> none;
    switch (car) {
        case 0:
            return buttonBettles;
        case 1:
            return buttonMustank;
        case 2:
            return buttonPontiac;
        case 3:
            return buttonPolice;
        case 4:
            return buttonLambo;
        default:
            return none;
    }
}

const platform::Ref<platform::Entity>& ButtonControllerGarage::videoButton(int car) const {
    static const platform::Ref<platform::Entity> none;
    switch (car) {
        case 1:
            return videoButtonMustank;
        case 2:
            return videoButtonPontiac;
        case 3:
            return videoButtonPolice;
        case 4:
            return videoButtonLambo;
        default:
            return none;
    }
}

// Reads the button's own active flag, not the save. Car 0 has no video button and so is never
// locked, and a missing button also counts as unlocked.
bool ButtonControllerGarage::carLocked(int car) const {
    const platform::Ref<platform::Entity>& video = videoButton(car);
    return video && video->activeSelf();
}

void ButtonControllerGarage::onEnable() {
    GoogleAdManager::OnActionVideoRewarded.subscribe(this, &ButtonControllerGarage::OnVideoRewarded);
    AdsVeyra::OnActionVideoEarned.subscribe(this, &ButtonControllerGarage::OnVideoRewarded);
    AdsVeyra::OnActionVideoSkipped.subscribe(this, &ButtonControllerGarage::OnVideoSkipped);
}

// Mirrors onEnable line for line. A subscription added there has to be removed here, or the event
// would still reach this object while it is disabled.
void ButtonControllerGarage::onDisable() {
    GoogleAdManager::OnActionVideoRewarded.unsubscribe(this, &ButtonControllerGarage::OnVideoRewarded);
    AdsVeyra::OnActionVideoEarned.unsubscribe(this, &ButtonControllerGarage::OnVideoRewarded);
    AdsVeyra::OnActionVideoSkipped.unsubscribe(this, &ButtonControllerGarage::OnVideoSkipped);
}

void ButtonControllerGarage::onStart() {
    veyraads = platform::findComponent<AdsVeyra>();
    ADSS = platform::findServiceWithTag<GoogleAdManager>(tags::kAds);
    intPlayerNumber = save::readInt(save::kPlayerNumber);
    // Opens on the chosen car: model, swatch page and select button.
    if (intPlayerNumber >= 0 && intPlayerNumber <= kLastCar) {
        playerNumber = intPlayerNumber;
        showSwatchPage();
        if (carousel) carousel->startOn(playerNumber);
    }
    if (playerNumber == 0) setActive(leftArrow, false);
    setActive(insuficientStarPopup, false);
    setActive(notice, false);
    totalScore = save::readInt(save::kMainScore);
    if (scoreBoard) scoreBoard->text = std::to_string(totalScore);
    keepVideoButtonMustankOff = save::readInt(save::kTurnOffVideoButtonMustank);
    keepVideoButtonPontiacOff = save::readInt(save::kTurnOffVideoButtonPontiac);
    keepVideoButtonPoliceOff = save::readInt(save::kTurnOffVideoButtonPolice);
    keepVideoButtonLamboOff = save::readInt(save::kTurnOffVideoButtonLambo);
    if (intPlayerNumber >= 0 && intPlayerNumber <= kLastCar) markSelected(intPlayerNumber);
    // Only a stored 1 hides the button. Any other value leaves it showing, and through carLocked
    // that keeps the car locked.
    setActive(videoButtonMustank, keepVideoButtonMustankOff != 1);
    setActive(videoButtonPontiac, keepVideoButtonPontiacOff != 1);
    setActive(videoButtonPolice, keepVideoButtonPoliceOff != 1);
    setActive(videoButtonLambo, keepVideoButtonLamboOff != 1);
}

void ButtonControllerGarage::onFrame() {
    setActive(leftArrow, playerNumber != 0);
    setActive(rightArrow, playerNumber != kLastCar);
    activateVideoButtons = save::readInt(save::kActivateGarageVideoButtons);
    // Repaints only when the car on display has changed, not on each frame. showStoredPaint sets
    // paintedCar_ to end the condition.
    if (paintedCar_ != playerNumber) showStoredPaint();
}

// The car on display wears the paint a level would give it, and its swatch of that paint, if it
// has one, wears the ring; nothing is written.
void ButtonControllerGarage::showStoredPaint() {
    const platform::Color32 paint = save::storedPaint();
    if (platform::Entity* model = carousel ? carousel->shownModel() : nullptr)
        if (auto* painter = model->getComponent<CarColorHandler>()) painter->showPaint(paint);
    markPaint(paint);
    paintedCar_ = playerNumber;
}

void ButtonControllerGarage::showSwatchPage() {
    // Exactly the page whose index equals playerNumber is shown. A car with no page of its own,
    // its index past the array, simply shows none.
    for (std::size_t i = 0; i < swatchArray.size(); ++i) setActive(swatchArray[i], int(i) == playerNumber);
}

void ButtonControllerGarage::ClickRightArrow() {
    // The limit here is maxNoOfPlayer, while onFrame hides the arrow by kLastCar, so a change in
    // the number of cars concerns both.
    if (playerNumber < maxNoOfPlayer) ++playerNumber;
    showSwatchPage();
}

void ButtonControllerGarage::ClickLeftArrow() {
    if (playerNumber > 0) --playerNumber;
    showSwatchPage();
}

// The index picks the entry in kSwatches. Swatches of car 0 skip the lock test.
void ButtonControllerGarage::applySwatch(std::size_t index) {
    const Swatch& swatch = kSwatches[index];
    if (swatch.car != 0 && carLocked(swatch.car)) {
        showNotice(kLockedNotice);
        return;
    }
    // With nobody listening the tap is dropped whole, so no colour is saved that the car on
    // display did not take on.
    if (!OnActionChangeColor.hasSubscribers()) return;
    // Kept in a named variable so that it lives to the end of the function and spans both the
    // event and the write.
    const auto tap = save::oneAction();
    OnActionChangeColor.raise(swatch.color);
    save::writeString(save::kPlayerColor, swatch.name);
    markPaint(swatch.color);
}

void ButtonControllerGarage::markPaint(platform::Color32 paint) {
    // Compares colours, not cars: MustankBlue and PontiacBlue are both 0, 4, 86, so their marks go
    // on together. A paint found in no swatch clears all marks. swatchMarks must follow the order
    // of kSwatches.
    for (std::size_t i = 0; i < kSwatches.size(); ++i) setActive(swatchMarks[i], kSwatches[i].color == paint);
}

// Redraws all the buttons, so the former choice goes back to SELECT without being remembered. The
// search for the caption passes true to take in inactive children too.
void ButtonControllerGarage::markSelected(int car) {
    for (int i = 0; i < kCarCount; ++i) {
        const platform::Ref<platform::Button>& button = selectButton(i);
        showSprite(button, i == car ? selected : select);
        if (auto* caption = button ? button->entity().getComponentInChildren<platform::Text>(true) : nullptr)
            caption->text = i == car ? "SELECTED" : "SELECT";
    }
}

void ButtonControllerGarage::showNotice(const char* text) {
    if (noticeText) noticeText->text = text;
    setActive(notice, true);
    // The old timer is stopped before a new one starts. Otherwise a second notice shown shortly
    // after the first would be hidden early, by the first one's timer.
    stopRoutine(noticeRoutine_);
    noticeRoutine_ = startRoutine(hideNoticeLater());
}

platform::Routine ButtonControllerGarage::hideNoticeLater() {
    co_await platform::waitSeconds(kNoticeSeconds);
    setActive(notice, false);
}

void ButtonControllerGarage::selectCar(int car) {
    // A locked car leaves here with a notice, before anything is saved or the fade is raised.
    if (car != 0 && carLocked(car)) {
        showNotice(kLockedNotice);
        return;
    }
    save::writeInt(save::kPlayerNumber, playerNumber);
    markSelected(car);
    if (OnActionFadeOut.hasSubscribers()) OnActionFadeOut.raise();
    if (car == 0) {
        // This video is no unlock video: a reward it brings must not unlock a waiting car.
        pendingVideoCar_.reset();
        if (veyraads) veyraads->ShowRewardedAd();
    }
}

void ButtonControllerGarage::askVideoFor(int car) {
    if (activateVideoButtons != 1) return;
    // Set before the video is requested, so that a reward raised during the call already finds its
    // car. A later request for another car replaces this one.
    pendingVideoCar_ = car;
    if (ADSS) ADSS->ShowRewardBasedVideo();
}

void ButtonControllerGarage::OnVideoRewarded() {
    // Two events lead here and may both report the same video. The first takes the car and clears
    // it, so the second finds nothing and returns.
    if (!pendingVideoCar_) return;
    const int car = *pendingVideoCar_;
    pendingVideoCar_.reset();
    // Saved now, with the reward's own keys: a game that dies before the button goes keeps it.
    if (const char* key = unlockKey(car)) save::writeInt(key, 1);
    startRoutine(unlockCar(car));
}

// Skipped before its end: no reward comes, and the car stays locked.
void ButtonControllerGarage::OnVideoSkipped() {
    // A skipped video that was not asked for to unlock a car, like the one shown on selecting car
    // 0, brings no notice.
    if (!pendingVideoCar_) return;
    pendingVideoCar_.reset();
    showNotice(kSkippedNotice);
}

// The car is passed by value and so is kept in the coroutine across the wait. Until the button
// goes, carLocked still reports the car as locked although the unlock is saved.
platform::Routine ButtonControllerGarage::unlockCar(int car) {
    co_await platform::waitSeconds(kUnlockDelaySeconds);
    setActive(videoButton(car), false);
}

void ButtonControllerGarage::BackButton() { shared::leaveTo(names::kSplashScene); }
