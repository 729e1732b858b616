// Each car's page holds its swatches, its select button and (cars 1-4) its video button, so
// only the buttons of the car on display can be pressed. Each arrow steps both the controller
// and the carousel, so model, page and select button always show the same car.
#include "garage/GarageScene.h"

#include <string>

#include "content/CarModels.h"
#include "content/KitModels.h"
#include "garage/ButtonControllerGarage.h"
#include "garage/CameraRotation.h"
#include "garage/CarColorHandler.h"
#include "garage/GarageFadeIn.h"
#include "garage/GarageFadeOut.h"
#include "garage/PlayerSwitchController.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/FitInParent.h"
#include "shared/MenuSprites.h"
#include "shared/MenuWidgets.h"

namespace garage {
namespace {

using namespace shared::ui;
using Garage = ButtonControllerGarage;

// Builds the garage in one pass: turntable and models, then camera, canvas, controller, one page
// per car, arrows and fades. The parts are joined by references stored in the controller, the
// carousel, the camera's orbit and the fades, and by binding button clicks to member functions.
// The car index ties it together, as it picks the model, the page, the select slot and the video
// slot, so models and pages have to be created in that order.
constexpr platform::Vec3 kTurntableCentre{0.f, 0.f, 0.f};
constexpr platform::Vec3 kCameraStart{0.f, 2.1f, -6.f};
constexpr platform::Vec3 kLookAt{0.f, 0.7f, 0.f};
constexpr float kTurntableTop = 0.1f;
constexpr float kCarYaw = 140.f;  // three-quarter view from the camera's start
constexpr const char* kCarTitles[Garage::kCarCount] = {"BETTLES", "MUSTANK", "PONTIAC", "POLICE", "LAMBO"};
// The select button is centred 190 in and is 280 wide, so it reaches 190 + 140 = 330; the
// remaining 10 is the gap to the swatches.
constexpr float kSelectRoom = 340.f;  // the select button reaches 330 in from the right edge

// Models become children of the carousel in call order, and PlayerSwitchController reads them by
// position, so this has to be called from car 0 upwards. Each model gets its own CarColorHandler.
void addCarModel(Scene& scene, Entity& carousel, int car) {
    Entity& model = scene.createEntity(std::string(Garage::kCarNames[std::size_t(car)]), &carousel);
    model.transform().setLocalPosition({0.f, kTurntableTop, 0.f});
    model.transform().setLocalEulerAngles({0.f, kCarYaw, 0.f});
    content::models::addCarVisual(model, content::models::playerCar(car));
    model.addComponent<CarColorHandler>().CarPaintIndex = int(content::kCarPaintSlot);
}

// Appends its page to swatchArray, so it too must run in car order for the array index to equal
// the car. It also fills the controller's button fields for this car.
void buildCarPage(Scene& scene, Entity& root, Garage& garage, int car) {
    Entity& carPage = page(scene, root, std::string("SwatchPage") + Garage::kCarNames[std::size_t(car)]);
    garage.swatchArray.emplace_back(&carPage);
    text(scene, carPage, "CarName", {{0.5f, 0.9f}, {0.f, 0.f}, {700.f, 80.f}}, kCarTitles[car], kTheme.headingSize);

    // The swatches stay centred and clear of the select button at either side, drawn smaller
    // on a screen too narrow for them.
    const Vec2 rowSize{4.f * 110.f + 102.f, 102.f};
    // The row is 4 x 110 + 102 = 542 wide: five swatches set 110 apart, with half a rim of 102 at
    // either end.
    Entity& row = node(scene, carPage, "Swatches", {{0.5f, 0.f}, {0.f, 85.f}, rowSize});
    auto& fit = row.addComponent<platform::FitInParent>();
    fit.size = rowSize;
    fit.margin = {kSelectRoom, 0.f};
    int slot = 0;
    // The loop variable must stay a reference: its address less the start of the table gives the
    // swatch index further down, which a copy could not.
    for (const Garage::Swatch& swatch : Garage::kSwatches) {
        if (swatch.car != car) continue;
        // Slots 0 to 4 land at -220, -110, 0, 110 and 220, so the row is centred only when a car
        // has five swatches.
        auto& b = button(scene, row, swatch.operation, {{0.5f, 0.5f}, {(float(slot) - 2.f) * 110.f, 0.f}, {90.f, 90.f}},
                         shared::sprites::kSwatch, swatch.color.toColor());
        // A light rim keeps the near-black paints visible on the dark turntable.
        image(scene, b.entity(), "Rim", {{0.5f, 0.5f}, {0.f, 0.f}, {102.f, 102.f}}, shared::sprites::kSwatchRing,
              kTheme.dimText)
            .raycastTarget = false;
        // The chosen paint wears a bright ring of its own.
        auto& mark = image(scene, b.entity(), "Chosen", {{0.5f, 0.5f}, {0.f, 0.f}, {118.f, 118.f}},
                           shared::sprites::kSwatchRing, kTheme.star);
        mark.raycastTarget = false;
        // All marks start hidden; swatchMarks lets the controller reach them later.
        mark.entity().setActive(false);
        // Indexed by place in the whole table, not by slot: MustankRed is entry 5 but takes slot 0
        // as the first of its car.
        garage.swatchMarks[std::size_t(&swatch - Garage::kSwatches.data())] = &mark.entity();
        // The swatch handlers are in table order, so the table index finds the handler.
        static constexpr void (Garage::*kHandlers[20])() = {
            &Garage::BettlesYellowButtonClick, &Garage::BettlesRedButtonClick,    &Garage::BettlesWhiteButtonClick,
            &Garage::BettlesPinkButtonClick,   &Garage::BettlesBlueButtonClick,   &Garage::MustankRedButtonClick,
            &Garage::MustankBlackButtonClick,  &Garage::MustankBlueButtonClick,   &Garage::MustankGreenButtonClick,
            &Garage::MustankSkyButtonClick,    &Garage::PontiacOrangeButtonClick, &Garage::PontiacRedButtonClick,
            &Garage::PontiacYellowButtonClick, &Garage::PontiacBlueButtonClick,   &Garage::PontiacSkyButtonClick,
            &Garage::LamboRedButtonClick,      &Garage::LamboBlackButtonClick,    &Garage::LamboGreenButtonClick,
            &Garage::LamboOrangeButtonClick,   &Garage::LamboVioletButtonClick};
        // The handler is found by table position alone. Reordering kSwatches without kHandlers
        // would leave a button showing one paint and applying another.
        onClick(b, swatch.operation, garage, kHandlers[&swatch - Garage::kSwatches.data()]);
        ++slot;
    }

    // The slot count is still 0 when no table entry belongs to this car, so the text takes the
    // place of the empty row, at the same height.
    if (slot == 0)
        text(scene, carPage, "NoSwatches", {{0.5f, 0.f}, {0.f, 85.f}, {600.f, 60.f}}, "POLICE LIVERY ONLY",
             kTheme.bodySize, kTheme.dimText);

    // Indexed by car, so the order must match kCarNames.
    static constexpr void (Garage::*kSelect[Garage::kCarCount])() = {&Garage::SelectBettles, &Garage::SelectMustank,
                                                                     &Garage::SelectPontiac, &Garage::SelectPolice,
                                                                     &Garage::SelectLambo};
    const std::string select = std::string("Select") + Garage::kCarNames[std::size_t(car)];
    auto& selectButton = button(scene, carPage, "button" + std::string(Garage::kCarNames[std::size_t(car)]),
                                {{1.f, 0.f}, {-190.f, 85.f}, {280.f, 110.f}}, shared::sprites::kSelect,
                                kTheme.secondary, "SELECT", kTheme.buttonTextSize, kTheme.text);
    onClick(selectButton, select, garage, kSelect[car]);
    selectButton.focusFirst = true;  // keys and pad start on the car's own choice
    // The controller has a named field per car instead of an array; this table of addresses turns
    // the index into the right field.
    platform::Ref<platform::Button>* selectSlots[Garage::kCarCount] = {
        &garage.buttonBettles, &garage.buttonMustank, &garage.buttonPontiac, &garage.buttonPolice, &garage.buttonLambo};
    *selectSlots[car] = &selectButton;

    // Car 0 has no video button, and both video tables hold null at index 0. Without this return
    // the last assignment would write through that null.
    if (car == 0) return;
    static constexpr void (Garage::*kVideo[Garage::kCarCount])() = {
        nullptr, &Garage::ClickVideoAdsMustank, &Garage::ClickVideoAdsPontiac, &Garage::ClickVideoAdsPolice,
        &Garage::ClickVideoAdsLambo};
    // The padlock and the veil over the swatches and the select button live on the video button,
    // so they go when the car is unlocked. The veil lets taps through: the controller refuses them.
    auto& video = button(scene, carPage, "videoButton" + std::string(Garage::kCarNames[std::size_t(car)]),
                         {{1.f, 0.f}, {-190.f, 205.f}, {280.f, 100.f}}, shared::sprites::kButton, kTheme.button);
    onClick(video, "ClickVideoAds" + std::string(Garage::kCarNames[std::size_t(car)]), garage, kVideo[car]);
    // Placed from the centre of the video button at (-190, 205), the veil is centred at (-480, 85)
    // and spans -920 to -40 from the right edge. The select button spans -330 to -50, so it is
    // covered with 10 to spare. Moving the video button moves the veil too, and its offset must
    // then change.
    image(scene, video.entity(), "LockedVeil", {{0.5f, 0.5f}, {-290.f, -120.f}, {880.f, 124.f}},
          shared::sprites::kPanel, {0.f, 0.f, 0.f, 0.55f})
        .raycastTarget = false;
    image(scene, video.entity(), "Padlock", {{0.f, 0.5f}, {45.f, 0.f}, {54.f, 54.f}}, shared::sprites::kPadlock,
          kTheme.buttonText);
    text(scene, video.entity(), "Label", {{0.5f, 0.5f}, {0.f, 0.f}, {150.f, 80.f}}, "UNLOCK", kTheme.bodySize,
         kTheme.buttonText);
    image(scene, video.entity(), "VideoIcon", {{1.f, 0.5f}, {-45.f, 0.f}, {58.f, 58.f}}, shared::sprites::kVideo,
          kTheme.buttonText);
    // The entity is kept rather than the button, because a car counts as locked for as long as
    // this entity is shown.
    platform::Ref<platform::Entity>* videoSlots[Garage::kCarCount] = {
        nullptr, &garage.videoButtonMustank, &garage.videoButtonPontiac, &garage.videoButtonPolice,
        &garage.videoButtonLambo};
    *videoSlots[car] = &video.entity();
}

}  // namespace

// The order of steps follows the references: the carousel and the controller must exist before the
// pages and arrows that bind clicks to them.
void buildGarageScene(platform::Scene& scene) {
    Entity& sun = scene.createEntity("Sun");
    sun.transform().setEulerAngles({50.f, -30.f, 0.f});
    sun.addComponent<platform::Light>();

    Entity& turntable = scene.createEntity("Turntable");
    turntable.transform().setPosition(kTurntableCentre);
    platform::addModel(scene.createEntity("GarageRoom"), content::models::garageBackdrop());
    // The camera's first view and its orbit both use this point, 0.7 above the turntable's centre,
    // so the picture does not jump when the orbit begins.
    Entity& lookAt = scene.createEntity("CameraTarget", &turntable);
    lookAt.transform().setLocalPosition(kLookAt);
    Entity& carousel = scene.createEntity("Cars", &turntable);
    for (int car = 0; car < Garage::kCarCount; ++car) addCarModel(scene, carousel, car);
    auto& carouselSwitch = carousel.addComponent<PlayerSwitchController>();

    Entity& camera = menuCamera(scene, {0.16f, 0.17f, 0.2f, 1.f});
    camera.transform().setPosition(kCameraStart);
    camera.transform().lookAt(lookAt.transform().position());
    auto& orbit = camera.addComponent<CameraRotation>();
    // The orbit turns about the vertical through this target, so the camera keeps its starting
    // height of 2.1 and its distance of 6 from that axis.
    orbit.Player = &lookAt;

    Entity& root = canvas(scene, "GarageCanvas");
    // Swipes anywhere off the buttons set the orbit speed.
    platform::Image& swipeArea = fill(scene, root, "SwipeArea", {0.f, 0.f, 0.f, 0.f});
    auto& swipe = swipeArea.entity().addComponent<platform::EventTrigger>();
    // Both handlers hold a copy and test it on each event, so a touch does nothing once the
    // reference is empty.
    platform::Ref<CameraRotation> orbitRef(&orbit);
    swipe.add(platform::EventTrigger::Type::PointerDown, "OrbitSwipe", [orbitRef](const platform::PointerEvent& e) {
        if (orbitRef) orbitRef->touchBegan(e.pointerId, e.position);
    });
    // Lifting the finger turns the horizontal distance since the press into speed: from x = 300 to
    // x = 420 gives 120 x 0.5 = 60 degrees per second.
    swipe.add(platform::EventTrigger::Type::PointerUp, "OrbitSwipe", [orbitRef](const platform::PointerEvent& e) {
        if (orbitRef) orbitRef->touchEnded(e.pointerId, e.position);
    });
    auto& garage = scene.createEntity("GarageController").addComponent<Garage>();
    garage.select = {shared::sprites::kSelect};
    garage.selected = {shared::sprites::kSelected};
    garage.carousel = &carouselSwitch;
    for (int car = 0; car < Garage::kCarCount; ++car) buildCarPage(scene, root, garage, car);
    // Only car 0's page stays active, which agrees with the starting values of playerNumber in the
    // controller and selectionIndex in the carousel.
    for (std::size_t i = 1; i < garage.swatchArray.size(); ++i) garage.swatchArray[i]->setActive(false);

    auto& left = button(scene, root, "LeftArrow", {{0.f, 0.5f}, {80.f, 0.f}, {120.f, 150.f}},
                        shared::sprites::kArrowLeft, kTheme.text);
    onClick(left, "ClickLeftArrow", garage, &Garage::ClickLeftArrow);
    // Controller and carousel count their positions separately, so both bindings are needed on
    // each arrow; with one missing, the model would no longer match the page.
    onClick(left, "ArrowLeft", carouselSwitch, &PlayerSwitchController::ArrowLeft);
    auto& right = button(scene, root, "RightArrow", {{1.f, 0.5f}, {-80.f, 0.f}, {120.f, 150.f}},
                         shared::sprites::kArrowRight, kTheme.text);
    onClick(right, "ClickRightArrow", garage, &Garage::ClickRightArrow);
    onClick(right, "ArrowRight", carouselSwitch, &PlayerSwitchController::ArrowRight);
    garage.leftArrow = &left.entity();
    garage.rightArrow = &right.entity();
    // The carousel sets the visibility of these arrows every frame, hiding the left one at car 0
    // and the right one at car 4.
    carouselSwitch.leftArrow = &left.entity();
    carouselSwitch.rightArrow = &right.entity();

    auto& back = backButton(scene, root, "BackButton");
    onClick(back, "BackButton", garage, &Garage::BackButton);
    image(scene, root, "ScoreStar", {{1.f, 1.f}, {-230.f, -80.f}, {80.f, 80.f}}, shared::sprites::kStar, kTheme.star);
    garage.scoreBoard =
        &text(scene, root, "ScoreBoard", {{1.f, 1.f}, {-110.f, -80.f}, {160.f, 80.f}}, "0", kTheme.headingSize);

    Entity& popup = page(scene, root, "InsufficientStarPopup");
    image(scene, popup, "Panel", {{0.5f, 0.5f}, {0.f, 0.f}, {640.f, 300.f}}, shared::sprites::kPanel, kTheme.panel);
    text(scene, popup, "Body", {{0.5f, 0.5f}, {0.f, 0.f}, {600.f, 200.f}}, "NOT ENOUGH STARS YET");
    garage.insuficientStarPopup = &popup;

    // A line for a moment above the swatches: why a tap did nothing.
    auto& notice = image(scene, root, "Notice", {{0.5f, 0.f}, {0.f, 300.f}, {900.f, 80.f}}, shared::sprites::kPanel,
                         {0.f, 0.f, 0.f, 0.75f});
    // The strip spans 260 to 340 above the bottom edge, just clear of the video button, whose top
    // is at 205 + 50 = 255.
    notice.raycastTarget = false;
    garage.noticeText =
        &text(scene, notice.entity(), "NoticeText", {{0.5f, 0.5f}, {0.f, 0.f}, {880.f, 70.f}}, "", kTheme.bodySize);
    garage.notice = &notice.entity();

    // Created fully black, so the garage is covered before the fade begins, and closed to
    // raycasts, so it does not take taps meant for the buttons.
    platform::Image& fadeIn = fill(scene, root, "FadeIn", {0.f, 0.f, 0.f, 1.f});
    fadeIn.raycastTarget = false;
    auto& fadeInCtl = scene.createEntity("GarageFadeIn").addComponent<GarageFadeIn>();
    fadeInCtl.imgFade = &fadeIn;
    fadeInCtl.objFade = &fadeIn.entity();
    // As a rate, 1.5 gives a fade of about 1 / 1.5 = 0.67 s.
    fadeInCtl.fadeDuration = 1.5f;

    // Created transparent; GarageFadeOut switches its object off at start and on again when the
    // fade is asked for.
    platform::Image& fadeOut = fill(scene, root, "FadeOut", {0.f, 0.f, 0.f, 0.f});
    auto& fadeOutCtl = scene.createEntity("GarageFadeOut").addComponent<GarageFadeOut>();
    fadeOutCtl.imageFade = &fadeOut;
    fadeOutCtl.objFade = &fadeOut.entity();
}

}  // namespace garage
