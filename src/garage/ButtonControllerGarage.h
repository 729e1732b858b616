// The garage controller: steps through the five-car roster, paints the car on display with its
// swatches, unlocks a locked car once a rewarded video has been watched to the end, shows the
// star total and confirms the chosen car ("playerNumber") before the fade back to the menu.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class GoogleAdManager;
class AdsVeyra;
class PlayerSwitchController;

class ButtonControllerGarage : public platform::Component {
public:
    static constexpr int kCarCount = 5;
    static constexpr int kLastCar = 4;
    static constexpr double kUnlockDelaySeconds = 0.5;

    struct Swatch {
        const char* operation;  // handler name, e.g. "MustankRedButtonClick"
        int car;
        platform::Color32 color;
        const char* name;  // stored under "playerColor"
    };
    static const std::array<Swatch, 20> kSwatches;
    // Car names as they appear in identifiers, by car index.
    static constexpr std::array<const char*, kCarCount> kCarNames{"Bettles", "Mustank", "Pontiac", "Police", "Lambo"};
    // "turnOffVideoButton<Name>" per car index; car 0 has none.
    static const char* unlockKey(int car);

    using ActionChangeColor = void(platform::Color32 carColor);
    using ActionFadeOut = void();

    platform::Ref<AdsVeyra> veyraads;
    static inline platform::Event<platform::Color32> OnActionChangeColor;
    static inline platform::Event<> OnActionFadeOut;
    platform::Ref<GoogleAdManager> ADSS;
    std::vector<platform::Ref<platform::Entity>> swatchArray;
    int playerNumber = 0;
    int maxNoOfPlayer = 4;
    platform::Ref<platform::Button> buttonBettles, buttonMustank, buttonPontiac, buttonPolice, buttonLambo;
    platform::Sprite select, selected;
    int intPlayerNumber = 0;
    platform::Ref<platform::Entity> videoButtonMustank, videoButtonPontiac, videoButtonPolice, videoButtonLambo;
    int keepVideoButtonMustankOff = 0, keepVideoButtonPontiacOff = 0, keepVideoButtonPoliceOff = 0,
        keepVideoButtonLamboOff = 0;
    int totalScore = 0;
    platform::Ref<platform::Text> scoreBoard;
    platform::Ref<platform::Entity> leftArrow, rightArrow;
    platform::Ref<platform::Entity> insuficientStarPopup;
    int activateVideoButtons = 0;
    // The mark on the chosen swatch, by swatch index; and a line of text shown for a moment.
    std::array<platform::Ref<platform::Entity>, 20> swatchMarks;
    platform::Ref<platform::Entity> notice;
    platform::Ref<platform::Text> noticeText;
    // The carousel the arrows also step: the garage opens it on the chosen car, and the car on
    // display wears the stored paint.
    platform::Ref<PlayerSwitchController> carousel;
    static constexpr double kNoticeSeconds = 2.5;
    static constexpr const char* kLockedNotice = "Watch a video to unlock";
    static constexpr const char* kSkippedNotice = "Only a video watched to the end unlocks the car";

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFrame() override;

    void ClickRightArrow();
    void ClickLeftArrow();

    void BettlesYellowButtonClick() { applySwatch(0); }
    void BettlesRedButtonClick() { applySwatch(1); }
    void BettlesWhiteButtonClick() { applySwatch(2); }
    void BettlesPinkButtonClick() { applySwatch(3); }
    void BettlesBlueButtonClick() { applySwatch(4); }
    void MustankRedButtonClick() { applySwatch(5); }
    void MustankBlackButtonClick() { applySwatch(6); }
    void MustankBlueButtonClick() { applySwatch(7); }
    void MustankGreenButtonClick() { applySwatch(8); }
    void MustankSkyButtonClick() { applySwatch(9); }
    void PontiacOrangeButtonClick() { applySwatch(10); }
    void PontiacRedButtonClick() { applySwatch(11); }
    void PontiacYellowButtonClick() { applySwatch(12); }
    void PontiacBlueButtonClick() { applySwatch(13); }
    void PontiacSkyButtonClick() { applySwatch(14); }
    void LamboRedButtonClick() { applySwatch(15); }
    void LamboBlackButtonClick() { applySwatch(16); }
    void LamboGreenButtonClick() { applySwatch(17); }
    void LamboOrangeButtonClick() { applySwatch(18); }
    void LamboVioletButtonClick() { applySwatch(19); }

    void SelectBettles() { selectCar(0); }
    void SelectMustank() { selectCar(1); }
    void SelectPontiac() { selectCar(2); }
    void SelectPolice() { selectCar(3); }
    void SelectLambo() { selectCar(4); }

    void ClickVideoAdsMustank() { askVideoFor(1); }
    void ClickVideoAdsPontiac() { askVideoFor(2); }
    void ClickVideoAdsPolice() { askVideoFor(3); }
    void ClickVideoAdsLambo() { askVideoFor(4); }

    void BackButton();

    // The car whose video button asked for the video now being shown, if any.
    std::optional<int> pendingVideoCar() const { return pendingVideoCar_; }

    // Whether the car's video button is shown, i.e. the car is still locked.
    bool carLocked(int car) const;
    const platform::Ref<platform::Button>& selectButton(int car) const;
    const platform::Ref<platform::Entity>& videoButton(int car) const;

private:
    void applySwatch(std::size_t swatch);
    void selectCar(int car);
    void markSelected(int car);
    void askVideoFor(int car);
    void OnVideoRewarded();
    void OnVideoSkipped();
    void showStoredPaint();
    void markPaint(platform::Color32 paint);
    void showNotice(const char* text);
    platform::Routine hideNoticeLater();
    platform::Routine unlockCar(int car);
    void showSwatchPage();

    std::optional<int> pendingVideoCar_;
    int paintedCar_ = -1;  // the car on display that wears the stored paint
    platform::RoutineHandle noticeRoutine_;
};
