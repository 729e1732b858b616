// Level rig: the HUD laid out for a phone held sideways, 720 reference pixels high. Pedals sit under
// the right thumb, the wheel under the left (mirrored in control layout 1), the countdown top
// centre and pause top right; everything a thumb presses is at least 90 reference pixels.
#include "level/LevelRig.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/InputBindings.h"
#include "content/KitModels.h"
#include "content/Sounds.h"
#include "content/SpriteCatalog.h"
#include "level/CameraViews.h"
#include "level/CanvasManagerScript.h"
#include "level/CharDamageController.h"
#include "level/ControlLayout.h"
#include "level/HoldBar.h"
#include "level/InputHint.h"
#include "level/LevelResult.h"
#include "level/PointAtScript.h"
#include "level/PointController.h"
#include "level/SceneManagerScript.h"
#include "level/Speedometer.h"
#include "level/UIButtonController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Lookup.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/ObjectNames.h"
#include "vehicle/CarCollisionControllerScript.h"
#include "vehicle/CarUserControlMobile.h"
#include "vehicle/DrivingInput.h"
#include "vehicle/SteeringWheel.h"

using platform::Color;
using platform::Entity;
using platform::Ref;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

namespace level {
namespace {

// Sprites of the renderer's catalogue, by their role on this screen.
namespace sprite {
using namespace content::sprites;
// Several roles share one picture, as the card, the speech bubble and the banner do here. Code
// below asks for the role, so one role can get another picture without touching the rest.
constexpr const char* kCard = kPanel;
constexpr const char* kAccelerator = kAcceleratorPedal;
constexpr const char* kReverse = kReversePedal;
constexpr const char* kBrake = kBrakePedal;
constexpr const char* kWheel = kSteeringWheel;
constexpr const char* kStarEmpty = kStarOutline;
constexpr const char* kBurst = kRing;
constexpr const char* kHand = kArrowDown;
constexpr const char* kArrow = kArrowUp;
constexpr const char* kTimer = kRing;
constexpr const char* kBubble = kPanel;
constexpr const char* kSoundOn = kSound;
constexpr const char* kMusicOn = kMusic;
constexpr const char* kSelectOn = kCheck;
constexpr const char* kSelectOff = kRing;
constexpr const char* kBanner = kPanel;
constexpr const char* kLevels = kHome;
// In the order of the character names in addInstructorPrompts, which picks portraits by index.
// Reordering one list alone would give a character the wrong face.
constexpr const char* kPortraits[4] = {kPortraitMartha, kPortraitFridge, kPortraitAnna, kPortraitChris};
}  // namespace sprite

constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kDim{0.f, 0.f, 0.f, 0.62f};
constexpr Color kCard{0.11f, 0.13f, 0.18f, 0.94f};
constexpr Color kAccent{0.98f, 0.76f, 0.18f, 1.f};
constexpr Color kSecondary{0.30f, 0.37f, 0.50f, 1.f};
constexpr Color kGo{0.26f, 0.72f, 0.36f, 1.f};
constexpr Color kStop{0.86f, 0.26f, 0.22f, 1.f};
constexpr Color kSeeThrough{1.f, 1.f, 1.f, 0.6f};
// Height of the drawn marker; the volume that detects a car is taller and uses kTriggerHeight.
constexpr float kMarkerHeight = 0.4f;
constexpr float kTriggerHeight = 2.5f;  // over any car's roof

// Anchors.
constexpr Vec2 kTopCentre{0.5f, 1.f}, kTopRight{1.f, 1.f}, kTopLeft{0.f, 1.f}, kCentre{0.5f, 0.5f};
// An anchor is a fraction of the parent, (0, 0) being its bottom left corner. Positions are
// offsets from it, so things hung from the top or the right edge have negative y or x.
constexpr Vec2 kBottomLeft{0.f, 0.f}, kBottomRight{1.f, 0.f}, kLeftMiddle{0.f, 0.5f};
constexpr Vec2 kRightMiddle{1.f, 0.5f};

// One thumb's cluster of driving controls, laid out from the screen edge it hugs.
struct ClusterLayout {
    // The brake has an anchor of its own because it hangs from the middle of the edge while the
    // pedals hang from the corner; both must lie on the same side of the screen.
    Vec2 pedalAnchor, wheelAnchor, brakeAnchor;
    float side;  // +1: pedals on the right edge, -1: on the left
};
constexpr ClusterLayout kStandard{kBottomRight, kBottomLeft, kRightMiddle, 1.f};
constexpr ClusterLayout kMirrored{kBottomLeft, kBottomRight, kLeftMiddle, -1.f};
// Offsets are written for layout 0 and mirrored for layout 1. The accelerator covers 40 to 190
// pixels from the edge and reverse 220 to 360, which leaves 30 between them.
constexpr Vec2 kAcceleratorPos{-115.f, 175.f}, kAcceleratorSize{150.f, 250.f};
constexpr Vec2 kReversePos{-290.f, 140.f}, kReverseSize{140.f, 190.f};
// Covers 40 to 330 pixels from its edge, the same margin of 40 as the accelerator on the other
// side.
constexpr Vec2 kWheelPos{185.f, 185.f}, kWheelSize{290.f, 290.f};
// Up the pedals' edge, above the lesson's pedal hints, where the pedal thumb reaches it and the
// car in the middle of the picture stays clear of it.
constexpr Vec2 kBrakePos{-115.f, 160.f}, kBrakeSize{150.f, 110.f};

// How far a hint's text is moved sideways from its hand unless the caller asks for more.
constexpr float kHintLean = 110.f;

// A hint's words on a keyboard: each "{}" is the label of the key the player has for an action.
struct KeyWords {
    std::string words;
    std::vector<platform::InputAction> keys;
};

// Makes the HUD's entities. Each method builds on element() and returns what it made, so callers
// can nest further parts in it or keep a pointer. Calls must come in drawing order, from the back
// to the front.
class UiBuilder {
public:
    explicit UiBuilder(Scene& scene) : scene_(scene) {}

    Entity& element(Entity* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
        Entity& e = scene_.createEntity(name, parent);
        auto& rect = e.addComponent<platform::RectTransform>();
        // With both anchors on one point, sizeDelta is the element's full size and does not depend
        // on the parent's.
        rect.anchorMin = rect.anchorMax = anchor;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return e;
    }
    // Fills its parent.
    Entity& stretch(Entity* parent, const std::string& name) {
        // Starts as an element of no size and then pulls the anchors out to the parent's corners.
        // With sizeDelta at zero the rectangle equals the parent's and follows it when the screen
        // changes.
        Entity& e = element(parent, name, kCentre, {0.f, 0.f}, {0.f, 0.f});
        auto* rect = e.getComponent<platform::RectTransform>();
        rect->anchorMin = {0.f, 0.f};
        rect->anchorMax = {1.f, 1.f};
        return e;
    }
    Entity& image(Entity* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                  const char* spriteName, Color color = kWhite) {
        Entity& e = element(parent, name, anchor, position, size);
        // Pictures never take presses: only controls and modal pages do.
        e.addComponent<platform::Image>(platform::Sprite{spriteName}, color).raycastTarget = false;
        return e;
    }
    // A driving control: a picture that takes presses, see-through until a finger holds it so
    // the bay under it stays visible.
    Entity& control(Entity* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                    const char* spriteName) {
        // image() turns presses off, so they have to be turned on again here or the EventTrigger
        // would get none.
        Entity& e = image(parent, name, anchor, position, size, spriteName);
        e.getComponent<platform::Image>()->raycastTarget = true;
        e.addComponent<platform::EventTrigger>().idleTint = kSeeThrough;
        return e;
    }
    // A full-screen page that keeps presses from what lies under it.
    Entity& panel(Entity* parent, const std::string& name, Color color) {
        Entity& e = stretch(parent, name);
        // Unlike image() this leaves raycastTarget as the Image sets it, which is what stops the
        // presses. A panel that should let them through has to clear the flag itself, as the fade
        // in addTutorial does.
        e.addComponent<platform::Image>(platform::Sprite{}, color);
        return e;
    }
    platform::Text& label(Entity* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                          const std::string& text, float fontSize, Color color = kWhite) {
        Entity& e = element(parent, name, anchor, position, size);
        return e.addComponent<platform::Text>(text, fontSize, color);
    }
    Entity& button(Entity* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   const char* spriteName, Color color, const std::string& caption, const std::string& operation,
                   std::function<void()> action) {
        Entity& e = image(parent, name, anchor, position, size, spriteName, color);
        e.getComponent<platform::Image>()->raycastTarget = true;
        // The listener is registered under the operation's name, which is separate from the
        // entity's name: the pause page's retry button and those on the result card all use
        // "clickRetry".
        e.addComponent<platform::Button>().addListener(operation, std::move(action));
        // An empty caption adds no text entity, which suits buttons whose picture says enough,
        // such as pause and the settings toggles.
        if (!caption.empty()) label(&e, name + "Caption", kCentre, {0.f, 0.f}, size, caption, 30.f);
        return e;
    }
    // A hint: a pointing hand with a line of text, hidden until the tutorial shows it. With
    // `keyText` the line names the keys until a finger has touched the screen.
    Entity& hint(Entity* parent, const std::string& name, Vec2 anchor, Vec2 position, const char* spriteName,
                 const std::string& text, const KeyWords& keyText = {}, float leanBy = kHintLean) {
        Entity& e = image(parent, name, anchor, position, {120.f, 120.f}, spriteName);
        // The line leans towards the middle of the screen so it never runs off an edge.
        const float lean = anchor.x > 0.5f ? -leanBy : anchor.x < 0.5f ? leanBy : 0.f;
        // The line is 420 wide. For a hand 115 from the right edge the lean of -110 puts its
        // centre 225 from that edge and its end 15 inside the screen; without it the line would
        // run 95 past the edge. A hint anchored at the centre gets no lean.
        platform::Text& line = label(&e, name + "Text", kCentre, {lean, 95.f}, {420.f, 60.f}, text, 28.f, kAccent);
        if (!keyText.words.empty()) {
            // Both wordings are stored, so the component can put the touch text back after showing
            // the keys. A hint without key words gets no component and keeps its one text.
            auto& words = e.addComponent<InputHint>();
            words.text = &line;
            words.touchWords = text;
            words.keyWords = keyText.words;
            words.keys = keyText.keys;
        }
        e.setActive(false);
        return e;
    }

private:
    Scene& scene_;
};

// Turns a component and one of its methods into a listener for button(). The component is held
// through a Ref that is looked up at each press, so a press that finds it gone does nothing.
template <class C, class M>
std::function<void()> call(C* component, M method) {
    return [ref = Ref<C>(component), method] {
        if (C* c = ref.get()) (c->*method)();
    };
}

using Cars = std::array<Ref<Entity>, 5>;
using Control = DrivingInput::Control;

// A finger on a pedal holds it in the level's driving input, which the shown car reads.
void bindPedal(Entity& pedal, DrivingInput& driving, Control control, const char* pressName, const char* releaseName) {
    // The control is made known to the driving input as well as wired for presses, so both the
    // entity and the kind of control are registered there.
    driving.addControl(control, pedal);
    // Dereferenced without a check: the pedal must come from UiBuilder::control(), which adds the
    // EventTrigger.
    auto& trigger = *pedal.getComponent<platform::EventTrigger>();
    const Ref<DrivingInput> input(&driving);
    trigger.add(platform::EventTrigger::Type::PointerDown, pressName, [input, control](const platform::PointerEvent&) {
        if (input) input->press(control);
    });
    // Press and release go in as a pair with the same control. Without the release the pedal would
    // stay held after the finger lifts.
    trigger.add(platform::EventTrigger::Type::PointerUp, releaseName, [input, control](const platform::PointerEvent&) {
        if (input) input->release(control);
    });
}

}  // namespace

// Builds one parking spot: a tagged pad with its model and a trigger of the same footprint. It is
// returned hidden, so whoever wants it as the current target has to activate it.
Entity& addMarker(Scene& scene, const LevelMarker& marker, const std::string& name) {
    Entity& pad = scene.createEntity(name);
    pad.setTag(tags::kDestination);
    pad.transform().setPosition(marker.position);
    pad.transform().setEulerAngles({0.f, marker.yaw, 0.f});
    // The marker's size is flat, so its y is the depth along z and the model's height comes from
    // the constant.
    platform::addModel(pad, content::models::destinationMarker({marker.size.x, kMarkerHeight, marker.size.y}));
    addGroundTrigger(pad, marker.size);
    pad.setActive(false);
    return pad;
}

void addGroundTrigger(Entity& entity, Vec2 footprint) {
    // The box's centre is raised by half its height so that it stands on the ground: 2.5 high with
    // its centre at 1.25 reaches from 0 to 2.5 above the entity.
    auto& volume = entity.addComponent<platform::BoxCollider>(Vec3{footprint.x, kTriggerHeight, footprint.y},
                                                              Vec3{0.f, kTriggerHeight * 0.5f, 0.f});
    // A trigger reports what enters it without stopping it, so a car can drive into the spot.
    volume.isTrigger = true;
}

namespace {

// What every panel builder needs: the scene, the spec, the HUD's components and the rig handed
// back. Each builder adds its panel in the order the scene has always been built, since later
// siblings draw over earlier ones.
struct RigBuild {
    // The members are references to the caller's objects, so this must not outlive the addLevelRig
    // call that creates it.
    Scene& scene;
    const LevelSpec& spec;
    LevelRig& rig;
    UiBuilder ui;
    Entity& canvas;
    CanvasManagerScript& hud;
    UIButtonController& controls;
    DrivingInput& driving;
    // Null until addSceneManager and addPoints have run. Later builders use both without a check,
    // which fixes the order of the calls in addLevelRig.
    SceneManagerScript* manager = nullptr;
    PointController* points = nullptr;
    Cars cars;
};

// One row of a result card's buttons.
struct ResultButtons {
    Entity* settings = nullptr;
    Entity* rateUs = nullptr;
    Entity* retry = nullptr;
    Entity* levels = nullptr;
};

// Offsets from the card's centre, with the middle star 30 higher. The result card and the reward
// page share them, so slots, bursts and stars of one number lie on the same point.
const Vec2 kStarPos[3] = {{-150.f, 70.f}, {0.f, 100.f}, {150.f, 70.f}};

Entity& addCanvas(Scene& scene) {
    Entity& canvas = scene.createEntity("HUD");
    canvas.addComponent<platform::Canvas>();
    auto& canvasRect = canvas.addComponent<platform::RectTransform>();
    // The root spans the whole screen, which makes the anchors of everything below it fractions of
    // the screen.
    canvasRect.anchorMin = {0.f, 0.f};
    canvasRect.anchorMax = {1.f, 1.f};
    canvasRect.sizeDelta = {0.f, 0.f};
    return canvas;
}

// Created after the canvas so that the controls panel has read "music" before the controller
// can announce the police car: a muted game plays no siren.
void addSceneManager(RigBuild& b) {
    const LevelSpec& spec = b.spec;
    Entity& managerObject = b.scene.createEntity(names::kSceneManager);
    auto& manager = managerObject.addComponent<SceneManagerScript>();
    // Kept twice: in the rig for the caller and in the build for the builders that follow.
    b.rig.sceneManager = b.manager = &manager;
    manager.LevelTime = spec.levelTime;
    manager.StartingPosition = spec.startPosition;
    manager.StartingRotationY = spec.startYaw;
    // A slot may be null for a level that lacks that car. The null is still copied, so a car's
    // index means the same in the spec and in the manager; the steps below check for it.
    for (std::size_t i = 0; i < spec.players.size(); ++i) {
        manager.players[i] = spec.players[i];
        // The car reports its own markers and bumps.
        if (spec.players[i] && !spec.players[i]->getComponent<CarCollisionControllerScript>())
            spec.players[i]->addComponent<CarCollisionControllerScript>();
        // All the cars read the same DrivingInput, so changing the shown car needs no rewiring of
        // the controls.
        if (auto* pedals = spec.players[i] ? spec.players[i]->getComponent<CarUserControlMobile>() : nullptr)
            pedals->input = &b.driving;
    }
    // Keeps the spec's order, so a marker's index is the same in the spec and in the manager as
    // long as the list starts empty.
    for (Entity* marker : spec.markers) manager.destinations.emplace_back(marker);
}

void addPoints(RigBuild& b) {
    Entity& pointsObject = b.scene.createEntity("Points");
    pointsObject.setTag(tags::kPoints);
    // Has to exist before addGameOverPage, which hands it the text that shows the total.
    b.rig.points = b.points = &pointsObject.addComponent<PointController>();
}

// One layout's driving controls.
struct DrivingCluster {
    // Taken from references that cluster() has just made, so none of them is null.
    Entity* accelerator;
    Entity* reverse;
    Entity* wheel;
    Entity* brake;
};

// Driving controls, layout 0 and the mirrored layout 1.
void addDrivingControls(RigBuild& b) {
    UiBuilder& ui = b.ui;
    auto cluster = [&](Entity* parent, const ClusterLayout& layout, const std::string& suffix) {
        // Only x is mirrored. The accelerator at (-115, 175) from the bottom right corner becomes
        // (115, 175) from the bottom left one, and the wheel's 185 becomes -185 from the right.
        const Vec2 flip{layout.side, 1.f};
        Entity& acc = ui.control(parent, "Accelerator" + suffix, layout.pedalAnchor, kAcceleratorPos * flip,
                                 kAcceleratorSize, sprite::kAccelerator);
        Entity& rev = ui.control(parent, "Reverse" + suffix, layout.pedalAnchor, kReversePos * flip, kReverseSize,
                                 sprite::kReverse);
        Entity& wheel = ui.control(parent, "SteeringWheel" + suffix, layout.wheelAnchor, kWheelPos * flip, kWheelSize,
                                   sprite::kWheel);
        Entity& brake =
            ui.control(parent, "Brake" + suffix, layout.brakeAnchor, kBrakePos * flip, kBrakeSize, sprite::kBrake);
        return DrivingCluster{&acc, &rev, &wheel, &brake};
    };
    // Both layouts feed the same driving input through the same controls, so switching layout
    // changes which pictures are shown and not how the car is driven.
    auto bindCluster = [&](const DrivingCluster& controls) {
        namespace op = driving_operation;
        bindPedal(*controls.accelerator, b.driving, Control::Accelerator, op::kAcceleratorPress,
                  op::kAcceleratorRelease);
        bindPedal(*controls.reverse, b.driving, Control::Reverse, op::kReversePress, op::kReverseRelease);
        // The wheel registers its own press, drag and release handlers when it starts.
        auto& wheel = controls.wheel->addComponent<SteeringWheel>();
        // The wheel gets its own entity and the input here instead of going through bindPedal(),
        // since it has to follow a drag and not just a press and a release.
        wheel.UI_Element = controls.wheel;
        wheel.input = &b.driving;
        b.driving.addControl(Control::Wheel, *controls.wheel);
        bindPedal(*controls.brake, b.driving, Control::Brake, op::kBrakePress, op::kBrakeRelease);
    };
    LevelRig& rig = b.rig;
    // The standard controls hang straight from the canvas, while the mirrored ones share the
    // parent ControlLeft. So layout 1 is switched with one entity and layout 0 with four.
    const DrivingCluster standard = cluster(&b.canvas, kStandard, "");
    rig.accelerator = standard.accelerator;
    rig.reverse = standard.reverse;
    rig.steeringWheel = standard.wheel;
    rig.brake = standard.brake;
    Entity& controlLeft = ui.stretch(&b.canvas, "ControlLeft");
    const DrivingCluster mirrored = cluster(&controlLeft, kMirrored, "Left");
    rig.acceleratorLeft = mirrored.accelerator;
    rig.reverseLeft = mirrored.reverse;
    rig.steeringWheelLeft = mirrored.wheel;
    rig.brakeLeft = mirrored.brake;
    bindCluster(standard);
    bindCluster(mirrored);
    // Hidden after binding, so the level is built with layout 0 showing and layout 1 ready for
    // use.
    controlLeft.setActive(false);
    // The HUD and the button controller get the same entities, since both handle the controls'
    // visibility through their own fields. A control added here needs setting in both.
    b.hud.accButton = b.controls.accButton = rig.accelerator;
    b.hud.revButton = b.controls.revButton = rig.reverse;
    b.hud.steeringButton = b.controls.steeringButton = rig.steeringWheel;
    b.hud.brakeButton = b.controls.brakeButton = rig.brake;
    b.hud.controlLeft = b.controls.controlLeft = &controlLeft;
}

void addCountdownAndPause(RigBuild& b) {
    Entity& timer = b.ui.image(&b.canvas, "TimerBack", kTopCentre, {0.f, -55.f}, {220.f, 86.f}, sprite::kCard, kCard);
    // levelTime is in minutes and the text in seconds: 1.5 gives 90 and shows "90". Using
    // countdownText() here makes the first text follow the same format as its other uses.
    b.hud.countdown = &b.ui.label(&timer, "Countdown", kCentre, {0.f, 0.f}, {200.f, 80.f},
                                  level::countdownText(b.spec.levelTime * 60.f), 56.f);
    // Covers 20 to 120 pixels from the right edge; the view button's near side starts at 135.
    b.ui.button(&b.canvas, "PauseButton", kTopRight, {-70.f, -65.f}, {100.f, 100.f}, sprite::kPause, kWhite, "",
                "onPause", call(&b.hud, &CanvasManagerScript::onPause));
}

// Beside the countdown, small, on its left: clear of the pause and view buttons on any width.
void addSpeedometer(RigBuild& b) {
    // The countdown's card reaches 110 to the left of the centre. This one covers 118 to 242,
    // which leaves a gap of 8; a wider card would have to move further left.
    Entity& back = b.ui.image(&b.canvas, "SpeedBack", kTopCentre, {-180.f, -55.f}, {124.f, 54.f}, sprite::kCard, kCard);
    auto& speedometer = b.canvas.addComponent<Speedometer>();
    // Starts with a full reading so the card is not empty before the speedometer writes its first
    // value.
    speedometer.readout = &b.ui.label(&back, "Speed", kCentre, {0.f, 0.f}, {116.f, 48.f}, "0 km/h", 26.f);
}

// Under the countdown: fills over the 2 s the car must stand in its spot.
void addHoldBar(RigBuild& b) {
    UiBuilder& ui = b.ui;
    // The countdown's card ends 98 below the top edge and this bar starts at 99, so making either
    // taller means moving the bar.
    Entity& hold = ui.image(&b.canvas, "HoldBar", kTopCentre, {0.f, -117.f}, {360.f, 36.f}, sprite::kCard, kCard);
    ui.label(&hold, "HoldLabel", {0.f, 0.5f}, {50.f, 0.f}, {90.f, 34.f}, "HOLD", 22.f, kAccent);
    constexpr float kHoldTrack = 250.f;
    // The track ends 15 inside the bar's right side. In a bar 360 wide it runs from 95 to 345 and
    // so begins where the label's box ends.
    ui.image(&hold, "HoldTrack", {1.f, 0.5f}, {-15.f - kHoldTrack * 0.5f, 0.f}, {kHoldTrack, 16.f}, sprite::kCard,
             kSecondary);
    // Begins with no width at the track's left end, 265 from the bar's right side, so an untouched
    // bar looks empty.
    Entity& holdFill =
        ui.image(&hold, "HoldFill", {1.f, 0.5f}, {-15.f - kHoldTrack, 0.f}, {0.f, 16.f}, sprite::kCard, kGo);
    // With the pivot on its left edge the fill grows to the right alone. With a centred pivot it
    // would spread both ways and leave the track on the left.
    holdFill.getComponent<platform::RectTransform>()->pivot = {0.f, 0.5f};
    hold.setActive(false);
    // The component sits on the canvas and not on the bar, so hiding the bar does not switch off
    // the entity that carries it.
    auto& holdBar = b.canvas.addComponent<HoldBar>();
    holdBar.bar = &hold;
    holdBar.fill = &holdFill;
    // The fill's width when complete; it must equal the track's width, so both come from one
    // constant.
    holdBar.fullWidth = kHoldTrack;
}

// Works whichever camera the level builder gave the scene.
void addCameraButton(RigBuild& b) {
    b.ui.button(&b.canvas, "CameraButton", kTopRight, {-200.f, -65.f}, {130.f, 90.f}, sprite::kButton, kSecondary,
                "VIEW", "clickCamera", [] {
                    // The views are looked up at each press, not while the rig is built, so the
                    // camera may be added later. Without one the press does nothing.
                    if (auto views = platform::findComponent<CameraViews>()) views->clickCamera();
                });
}

// Hints beside the controls of each layout, skip, and the full-screen fade, all under the
// game-over, pause and settings pages, which cover them and their skip button.
void addTutorial(RigBuild& b) {
    UiBuilder& ui = b.ui;
    Entity* canvas = &b.canvas;
    CanvasManagerScript& hud = b.hud;
    namespace action = content::action;
    const KeyWords kDriveKeys{"Hold {} or \u2191 to drive", {action::Accelerate}};
    const KeyWords kReverseKeys{"Hold {} or \u2193 to reverse", {action::Reverse}};
    // The keys fill the gaps in order, left before right. The arrow signs are part of the words
    // and do not come from the bindings.
    const KeyWords kSteerKeys{"Hold {}/{} or \u2190/\u2192 to steer", {action::SteerLeft, action::SteerRight}};
    // The pedal hint's line leans further in, clear of the brake button up the pedals' edge.
    hud.gasTutorialLive = &ui.hint(canvas, "GasTutorial", kBottomRight, {-115.f, 340.f}, sprite::kHand, "Hold to drive",
                                   kDriveKeys, 2.f * kHintLean);
    // brakeTutorialLive holds the hint for the reverse pedal; the brake button has no hint among
    // these.
    hud.brakeTutorialLive = &ui.hint(canvas, "ReverseTutorial", kBottomRight, {-290.f, 330.f}, sprite::kHand,
                                     "Hold to reverse", kReverseKeys);
    hud.steeringTutorialLive =
        &ui.hint(canvas, "SteeringTutorial", kBottomLeft, {210.f, 400.f}, sprite::kHand, "Drag to steer", kSteerKeys);
    // The left set repeats the right one with the other corner and x negated. hint() takes its
    // lean from the anchor, so the text turns inwards here without further changes.
    hud.gasTutorialLiveLeft = &ui.hint(canvas, "GasTutorialLeft", kBottomLeft, {115.f, 340.f}, sprite::kHand,
                                       "Hold to drive", kDriveKeys, 2.f * kHintLean);
    hud.brakeTutorialLiveLeft = &ui.hint(canvas, "ReverseTutorialLeft", kBottomLeft, {290.f, 330.f}, sprite::kHand,
                                         "Hold to reverse", kReverseKeys);
    hud.steeringTutorialLiveLeft = &ui.hint(canvas, "SteeringTutorialLeft", kBottomRight, {-210.f, 400.f},
                                            sprite::kHand, "Drag to steer", kSteerKeys);
    // This hint and the next concern the goal and the clock, not a control, so they have no key
    // words and stay the same in both layouts.
    hud.arrowTutorialLive =
        &ui.hint(canvas, "ArrowTutorial", kTopCentre, {0.f, -250.f}, sprite::kArrow, "Follow the arrow to your spot");
    hud.timerTutorialLive =
        &ui.hint(canvas, "TimerTutorial", kTopCentre, {0.f, -190.f}, sprite::kTimer, "Park before the time runs out");
    hud.skipTutorial = &ui.button(canvas, "SkipTutorial", kTopLeft, {120.f, -60.f}, {200.f, 80.f}, sprite::kButton,
                                  kAccent, "SKIP", "SkipTutorial", call(&hud, &CanvasManagerScript::SkipTutorial));
    // Black with zero alpha, so it is invisible until the HUD changes its colour. It is added
    // after the hints and the skip button and therefore darkens them too.
    Entity& fade = ui.panel(canvas, "ImageFade", {0.f, 0.f, 0.f, 0.f});
    fade.getComponent<platform::Image>()->raycastTarget = false;  // the lesson goes on under it
    hud.imageFade = &fade;
    hud.fadeImage = fade.getComponent<platform::Image>();
    hud.fadeSpeed = 1.5f;
}

// The result panels, the score and both button sets.
void addGameOverPage(RigBuild& b) {
    UiBuilder& ui = b.ui;
    CanvasManagerScript& hud = b.hud;
    UIButtonController& controls = b.controls;
    Entity& over = ui.panel(&b.canvas, "GameOver", kDim);
    // The game-over, pause, reward and settings pages are each registered as a cover with the
    // driving input. Another page that lies over the controls needs the same call to be known
    // there.
    b.driving.addCover(over);
    Entity& overCard = ui.image(&over, "GameOverCard", kCentre, {0.f, 20.f}, {760.f, 560.f}, sprite::kCard, kCard);
    Entity& passed = ui.stretch(&overCard, "LevelPassed");
    ui.label(&passed, "PassedTitle", kTopCentre, {0.f, -60.f}, {700.f, 80.f}, "LEVEL CLEARED!", 56.f, kAccent);
    // For each place the outline is made first, then the burst, then the star, so the star is
    // drawn on top. The burst is 220 wide against the star's 120 and shows 50 beyond it on each
    // side.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        ui.image(&passed, "StarSlot" + n, kCentre, kStarPos[i], {120.f, 120.f}, sprite::kStarEmpty);
        hud.starEffect[std::size_t(i)] =
            &ui.image(&passed, "StarEffect" + n, kCentre, kStarPos[i], {220.f, 220.f}, sprite::kBurst, kAccent);
        hud.star[std::size_t(i)] =
            &ui.image(&passed, "Star" + n, kCentre, kStarPos[i], {120.f, 120.f}, sprite::kStar, kAccent);
    }
    Entity& failed = ui.stretch(&overCard, "LevelFailed");
    ui.label(&failed, "FailedTitle", kTopCentre, {0.f, -60.f}, {700.f, 80.f}, "TIME'S UP!", 56.f, kStop);
    ui.label(&failed, "FailedHint", kCentre, {0.f, 80.f}, {700.f, 60.f}, "Watch a video to pass the level", 30.f);
    // Both start hidden, so opening the page shows neither result until one is chosen.
    passed.setActive(false);
    failed.setActive(false);
    // A lost level earns no stars, and says so; a cleared card, whose stars are drawn above,
    // shows the total they raised.
    const auto starsRow = [&](Entity& panel, const std::string& prefix, const char* heading) -> platform::Text& {
        ui.label(&panel, prefix + "Label", kCentre, {-60.f, -30.f}, {200.f, 60.f}, heading, 30.f, kAccent);
        ui.image(&panel, prefix + "Star", kCentre, {30.f, -30.f}, {44.f, 44.f}, sprite::kStar, kAccent);
        return ui.label(&panel, prefix + "Board", kCentre, {100.f, -30.f}, {140.f, 60.f}, "0", 40.f);
    };
    // The cleared card's number becomes the live score board. The text returned for the lost card
    // is dropped, so that one keeps its "0".
    b.points->scoreBoard = &starsRow(passed, "Score", "TOTAL");
    starsRow(failed, "FailedStars", "STARS");

    // Along the card's foot, for the lost card and again for the cleared one; the lost card's
    // video offer sits above its row.
    constexpr float kRowY = -200.f;
    // Buttons of 150 at steps of 170 leave gaps of 20. The row reaches 330 from the centre, inside
    // the card's half width of 380.
    const Vec2 rowSize{150.f, 90.f};
    // The buttons are children of the card and not of the passed or failed panel, so hiding a
    // panel does not hide its row. Both rows lie in the same place; the suffix keeps the entities'
    // names apart, and the HUD gets each set in its own fields.
    auto buttonRow = [&](const std::string& suffix) {
        const float xs[4] = {-255.f, -85.f, 85.f, 255.f};
        ResultButtons row;
        row.settings = &ui.button(&overCard, "SettingsButton" + suffix, kCentre, {xs[0], kRowY}, rowSize,
                                  sprite::kButton, kSecondary, "SETTINGS", "clickOnSettings",
                                  call(&controls, &UIButtonController::clickOnSettings));
        row.rateUs =
            &ui.button(&overCard, "RateUsButton" + suffix, kCentre, {xs[1], kRowY}, rowSize, sprite::kButton,
                       kSecondary, "RATE", "clickOnRateUs", call(&controls, &UIButtonController::clickOnRateUs));
        row.retry = &ui.button(&overCard, "RetryButton" + suffix, kCentre, {xs[2], kRowY}, rowSize, sprite::kButton,
                               kAccent, "RETRY", "clickRetry", call(&controls, &UIButtonController::clickRetry));
        row.levels = &ui.button(&overCard, "LevelsButton" + suffix, kCentre, {xs[3], kRowY}, rowSize, sprite::kButton,
                                kAccent, "LEVELS", "GoLevels", call(&controls, &UIButtonController::GoLevels));
        return row;
    };
    // Its centre is at -95 and its lower edge at -140, which is 15 above the row's upper edge at
    // -155.
    Entity& video =
        ui.button(&overCard, "RewardVideoButton", kCentre, {0.f, kRowY + 105.f}, {420.f, 90.f}, sprite::kButton, kGo,
                  "WATCH VIDEO", "ClickOnVideoAds", call(&hud, &CanvasManagerScript::ClickOnVideoAds));
    ui.image(&video, "RewardVideoIcon", {0.f, 0.5f}, {50.f, 0.f}, {54.f, 54.f}, sprite::kVideo);
    const ResultButtons failedRow = buttonRow("");
    hud.rewardVideoButton = &video;
    // The video offer pulses once a rewarded video is ready.
    auto& offer = video.addComponent<platform::Animation>();
    // The value rises from 1 to 1.08 at 0.45 and is back at 1 at 0.9, so one pulse runs into the
    // next without a jump.
    offer.addClip({"pulse", 0.9f, true, {{0.f, 1.f}, {0.45f, 1.08f}, {0.9f, 1.f}}});
    controls.videoAnimation = &offer;
    hud.settingsButton = failedRow.settings;
    hud.rateUsButton = failedRow.rateUs;
    hud.retryButton = failedRow.retry;
    hud.levelsButton = failedRow.levels;
    const ResultButtons clearedRow = buttonRow("Cleared");
    hud.settingsButtonCleared = clearedRow.settings;
    hud.rateUsButtonCleared = clearedRow.rateUs;
    hud.retryButtonCleared = clearedRow.retry;
    hud.levelsButtonCleared = clearedRow.levels;
    // Takes nearly the same place as the video offer, since one belongs to the cleared card and
    // the other to the lost one. Showing both would stack them.
    hud.nextButtonCleared = &ui.button(&overCard, "NextButton", kCentre, {0.f, -105.f}, {420.f, 80.f}, sprite::kButton,
                                       kGo, "NEXT", "clickNext", call(&controls, &UIButtonController::clickNext));
    // Begins at 215 from the card's centre, just past the third star, whose edge is at 210. Its
    // text is empty until the HUD fills it in.
    hud.timeLeftText = &ui.label(&passed, "TimeLeft", kCentre, {290.f, 85.f}, {150.f, 90.f}, "", 30.f);
    hud.GameOver = controls.gameoverPage = &over;
    // Relies on addSceneManager having run. The HUD and the manager share the cleared panel, so
    // either one changing its visibility affects the other.
    hud.levelCleared = b.manager->levelPassed = &passed;
    b.manager->levelFailed = &failed;
}

// Over the game-over page: a pause there must show its way back.
void addPausePage(RigBuild& b) {
    UiBuilder& ui = b.ui;
    UIButtonController& controls = b.controls;
    // A sibling added after the game-over page, which is what puts it in front. Moving the call
    // earlier would hide the resume button behind that page.
    Entity& pause = ui.panel(&b.canvas, "Pause", kDim);
    b.driving.addCover(pause);
    Entity& pauseCard = ui.image(&pause, "PauseCard", kCentre, {0.f, 0.f}, {560.f, 460.f}, sprite::kCard, kCard);
    ui.label(&pauseCard, "PauseTitle", kTopCentre, {0.f, -60.f}, {500.f, 80.f}, "PAUSED", 56.f, kAccent);
    ui.button(&pauseCard, "ResumeButton", kCentre, {0.f, 55.f}, {380.f, 90.f}, sprite::kButton, kGo, "RESUME", "onPlay",
              call(&b.hud, &CanvasManagerScript::onPlay));
    // This button and the next are 180 wide with 20 between them, which adds up to the 380 of the
    // resume and settings buttons. Their operations are the ones the result card uses.
    ui.button(&pauseCard, "PauseRetryButton", kCentre, {-100.f, -55.f}, {180.f, 90.f}, sprite::kButton, kAccent,
              "RETRY", "clickRetry", call(&controls, &UIButtonController::clickRetry));
    ui.button(&pauseCard, "PauseLevelsButton", kCentre, {100.f, -55.f}, {180.f, 90.f}, sprite::kButton, kAccent,
              "LEVELS", "GoLevels", call(&controls, &UIButtonController::GoLevels));
    ui.button(&pauseCard, "PauseSettingsButton", kCentre, {0.f, -160.f}, {380.f, 90.f}, sprite::kButton, kSecondary,
              "SETTINGS", "clickOnSettings", call(&controls, &UIButtonController::clickOnSettings));
    b.hud.Pause = controls.pausePage = &pause;
}

// Shown when the check passes, over the cleared card's star row until its stars come in; narrow
// enough to leave the time left beside it readable.
void addFinishPicture(RigBuild& b) {
    // A child of the canvas, so it can be shown apart from the result card. It reaches 210 from
    // the centre and the time left begins at 215; a wider banner would cover that text.
    Entity& banner = b.ui.image(&b.canvas, "ParkedBanner", kCentre, {0.f, 120.f}, {420.f, 150.f}, sprite::kBanner, kGo);
    b.ui.label(&banner, "ParkedText", kCentre, {0.f, 0.f}, {400.f, 140.f}, "PARKED!", 72.f);
    b.manager->animationImage = &banner;
}

void addRewardPage(RigBuild& b) {
    UiBuilder& ui = b.ui;
    CanvasManagerScript& hud = b.hud;
    Entity& reward = ui.panel(&b.canvas, "RewardPage", kDim);
    b.driving.addCover(reward);
    Entity& rewardCard = ui.image(&reward, "RewardCard", kCentre, {0.f, 0.f}, {640.f, 440.f}, sprite::kCard, kCard);
    ui.label(&rewardCard, "RewardTitle", kTopCentre, {0.f, -55.f}, {600.f, 70.f}, "LEVEL PASSED!", 48.f, kAccent);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // The bursts go in before the stars here as well, so that they glow behind them. This page
        // has its own set because the stars on the result card belong to another panel.
        hud.starVideoEffect[std::size_t(i)] = &ui.image(&rewardCard, "StarVideoEffect" + n, kCentre, kStarPos[i],
                                                        {200.f, 200.f}, sprite::kBurst, kAccent);
        hud.starVideo[std::size_t(i)] =
            &ui.image(&rewardCard, "StarVideo" + n, kCentre, kStarPos[i], {110.f, 110.f}, sprite::kStar, kAccent);
    }
    hud.scoreReward = &ui.label(&rewardCard, "ScoreReward", kCentre, {0.f, -80.f}, {400.f, 60.f}, "0", 44.f);
    hud.rewardPointEffect =
        &ui.image(&rewardCard, "RewardPointEffect", kCentre, {0.f, -150.f}, {220.f, 70.f}, sprite::kBurst, kGo);
    // A child of the effect picture, so the two appear and vanish together. The effect must be
    // assigned first, as this line reads it back from the HUD.
    hud.rewardPointText =
        &ui.label(hud.rewardPointEffect.get(), "RewardPointText", kCentre, {0.f, 0.f}, {220.f, 70.f}, "+3", 44.f);
    hud.rewardPage = &reward;
}

void addSettingsPage(RigBuild& b) {
    UiBuilder& ui = b.ui;
    UIButtonController& controls = b.controls;
    Entity& settings = ui.panel(&b.canvas, "SettingsPage", kDim);
    b.driving.addCover(settings);
    Entity& settingsCard =
        ui.image(&settings, "SettingsCard", kCentre, {0.f, 0.f}, {620.f, 520.f}, sprite::kCard, kCard);
    ui.label(&settingsCard, "SettingsTitle", kTopCentre, {0.f, -55.f}, {560.f, 70.f}, "SETTINGS", 48.f, kAccent);
    // Makes a button without a caption and returns its Button component, which the controller
    // keeps so that it can change the face later. button() adds that component, so the result is
    // not null.
    auto toggle = [&](const std::string& name, Vec2 pos, const char* face, const std::string& operation,
                      void (UIButtonController::*method)()) {
        Entity& e = ui.button(&settingsCard, name, kCentre, pos, {120.f, 120.f}, face, kWhite, "", operation,
                              call(&controls, method));
        return e.getComponent<platform::Button>();
    };
    controls.sound =
        toggle("SoundButton", {-110.f, 70.f}, sprite::kSoundOn, "clickSound", &UIButtonController::clickSound);
    controls.music =
        toggle("MusicButton", {110.f, 70.f}, sprite::kMusicOn, "clickMusic", &UIButtonController::clickMusic);
    ui.label(&settingsCard, "LayoutLabel", kCentre, {0.f, -25.f}, {560.f, 50.f}, level::kLayoutHeading, 30.f);
    // Left is drawn as chosen and right as not chosen, in line with layout 0 being the one that is
    // visible after the build. The labels below use the same order: name 0 under left, name 1
    // under right.
    controls.selectLeft = toggle("SelectLeft", {-110.f, -100.f}, sprite::kSelectOn, "clickSelectLeft",
                                 &UIButtonController::clickSelectLeft);
    controls.selectRight = toggle("SelectRight", {110.f, -100.f}, sprite::kSelectOff, "clickSelectRight",
                                  &UIButtonController::clickSelectRight);
    ui.label(&settingsCard, "SelectLeftLabel", kCentre, {-110.f, -185.f}, {220.f, 40.f}, level::kLayoutNames[0], 24.f);
    ui.label(&settingsCard, "SelectRightLabel", kCentre, {110.f, -185.f}, {220.f, 40.f}, level::kLayoutNames[1], 24.f);
    Entity& back =
        ui.button(&settingsCard, "SettingsBackButton", kTopRight, {-45.f, -45.f}, {90.f, 90.f}, sprite::kButton, kStop,
                  "", "clickOnSettingsBack", call(&controls, &UIButtonController::clickOnSettingsBack));
    ui.image(&back, "SettingsBackIcon", kCentre, {0.f, 0.f}, {40.f, 40.f}, content::sprites::kClose);
    back.getComponent<platform::Button>()->goesBack = true;
    // The pairs of faces the controller can switch between. The sound and music buttons are built
    // with their "on" faces, so these must name the same pictures.
    controls.sound_on = {sprite::kSoundOn};
    controls.sound_off = {sprite::kSoundOff};
    controls.music_on = {sprite::kMusicOn};
    controls.music_off = {sprite::kMusicOff};
    controls.select_on = {sprite::kSelectOn};
    controls.select_off = {sprite::kSelectOff};
    controls.settingsPage = &settings;
    // Built after the game-over and pause pages, both of which open it, so it comes up in front of
    // either.
    settings.setActive(false);
    // May be null when the level has no police car, as any player slot may.
    controls.policeCar = b.spec.players[std::size_t(SceneManagerScript::kPoliceCar)];
}

// One per character, on the left above the wheel.
void addInstructorPrompts(RigBuild& b) {
    Entity& damageObject = b.scene.createEntity("CharDamage");
    auto& damage = damageObject.addComponent<CharDamageController>();
    b.rig.damage = &damage;
    // The names, the two pointer arrays below and kPortraits are read with one index, so all four
    // lists must keep the same order. The names also go into the entities' names.
    const char* characters[4] = {"Martha", "Fridge", "Anna", "Chrish"};
    // Pointers to the controller's fields, so that the loop can fill in four separately named
    // members.
    std::array<Ref<Entity>*, 4> prompts = {&damage.promptMartha, &damage.promptFridge, &damage.promptAnna,
                                           &damage.promptChrish};
    std::array<Ref<platform::Text>*, 4> texts = {&damage.textMartha, &damage.textFridge, &damage.textAnna,
                                                 &damage.textChrish};
    UiBuilder& ui = b.ui;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string who = characters[i];
        // A bare frame without a picture, so hiding it hides the portrait and bubble together. All
        // four frames lie on the same spot, so two shown at once would cover each other.
        Entity& prompt = ui.element(&b.canvas, "Prompt" + who, kLeftMiddle, {250.f, 130.f}, {460.f, 220.f});
        // The portrait fills 0 to 150 of the frame and the bubble 160 to 460, leaving 10 between
        // them.
        ui.image(&prompt, "Portrait" + who, {0.f, 0.5f}, {75.f, 0.f}, {150.f, 190.f}, sprite::kPortraits[i]);
        Entity& bubble =
            ui.image(&prompt, "Bubble" + who, {1.f, 0.5f}, {-150.f, 10.f}, {300.f, 170.f}, sprite::kBubble);
        *texts[i] = &ui.label(&bubble, "PromptText" + who, kCentre, {0.f, 0.f}, {280.f, 150.f}, "", 24.f,
                              Color{0.1f, 0.1f, 0.1f, 1.f});
        *prompts[i] = &prompt;
    }
}

// Flat (not positioned) sources for the beep, the star sound and the siren.
void addSounds(RigBuild& b) {
    // The siren loops, so something has to stop it; the beep and the star sound end by themselves.
    auto source = [&](const std::string& name, bool loop) {
        auto& src = b.scene.createEntity(name, &b.canvas).addComponent<platform::AudioSource>();
        src.loop = loop;
        src.spatialBlend = 0.f;
        return &src;
    };
    b.hud.sourceBeep = source("BeepSource", false);
    // Clips are found by name and handed over beside their source, which leaves it to the HUD and
    // the button controller to start them.
    b.hud.clipBeep = platform::ClipLibrary::find(content::clips::kBeep);
    b.hud.sourceWin = source("WinSource", false);
    b.hud.clipWin = platform::ClipLibrary::find(content::clips::kStarJingle);
    b.controls.sourceSiren = source("SirenSource", true);
    b.controls.clipSiren = platform::ClipLibrary::find(content::clips::kPoliceSiren);
}

void addPointer(RigBuild& b) {
    // With a mount the arrow is its child and moves along with it. Without one it stands at the
    // scene's root at zero, and the offset is ignored because it is meant relative to the mount.
    Entity& arrow = b.scene.createEntity("PointerArrow", b.spec.pointerMount);
    arrow.transform().setLocalPosition(b.spec.pointerMount ? b.spec.pointerOffset : Vec3{0.f});
    platform::addModel(arrow, content::models::pointerArrow());
    b.rig.pointer = &arrow.addComponent<PointAtScript>();
}

}  // namespace

// Builds the canvas and its three components, runs the builders in a fixed order and returns
// pointers to the parts the caller needs. The entities belong to the scene; the rig just refers to
// them.
LevelRig addLevelRig(Scene& scene, const LevelSpec& spec) {
    LevelRig rig;
    Entity& canvas = addCanvas(scene);
    rig.canvas = &canvas;
    // These three come before any panel because the builders store entities in them and bind
    // buttons to their methods.
    rig.hud = &canvas.addComponent<CanvasManagerScript>();
    rig.controls = &canvas.addComponent<UIButtonController>();
    rig.driving = &canvas.addComponent<DrivingInput>();
    // Holds a reference to the local rig, so what the builders store through it is in the value
    // returned at the end.
    RigBuild b{scene, spec, rig, UiBuilder(scene), canvas, *rig.hud, *rig.controls, *rig.driving};
    for (std::size_t i = 0; i < b.cars.size(); ++i) b.cars[i] = spec.players[i];
    // The manager and the points come first because the result card and the banner write into
    // them. From the driving controls on, the order is also the drawing order: controls, hints,
    // result, pause, banner, reward, settings and then the prompts.
    addSceneManager(b);
    addPoints(b);
    addDrivingControls(b);
    addCountdownAndPause(b);
    addSpeedometer(b);
    addHoldBar(b);
    addCameraButton(b);
    addTutorial(b);
    addGameOverPage(b);
    addPausePage(b);
    addFinishPicture(b);
    addRewardPage(b);
    addSettingsPage(b);
    addInstructorPrompts(b);
    addSounds(b);
    addPointer(b);
    return rig;
}

}  // namespace level
