// The renderer's show scenes: a full parking lot with parked traffic, props, a marker, smoke,
// skid marks and a driving HUD; and the five player cars lined up for comparison.
#include "scenes/RenderShowcaseScene.h"

#include <cmath>
#include <string>

#include "content/CarModels.h"
#include "content/KitModels.h"
#include "content/SpriteCatalog.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Trail.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/ObjectNames.h"

namespace scenes {
namespace {

using namespace platform;
using namespace content;
using namespace content;

// Builds two static display scenes out of models, lights, a camera and UI. The small helpers
// (prop, car, ui, sunAndCamera) each create entities in the scene they are given, and the two
// build functions at the end call them with fixed coordinates. Movement comes from two components:
// SmokePuffer emits particles and ArcMover carries a trail round a circle. The bay constants are
// shared by parkingLot and buildRenderShowcaseScene, which must agree on where the free bay lies.
constexpr float kBayWidth = 2.8f, kBayDepth = 5.5f;
constexpr int kBaysPerRow = 10;
constexpr float kRowZ = 10.f;

// Puffs of tyre smoke at a steady rate.
class SmokePuffer : public Component {
public:
    // Emits one particle on even frames only, so the rate follows the frame rate: 60 frames per
    // second give 30 particles per second. Without a ParticleSystem on the same entity it does
    // nothing.
    void onFrame() override {
        if (Time::frameCount() % 2) return;
        if (auto* ps = getComponent<ParticleSystem>()) {
            // Set before emit so that the new particle starts with it. The sine swings the
            // sideways part between -0.3 and 0.3, which spreads the puffs instead of stacking them
            // in one line.
            ps->startVelocity = {0.3f * std::sin(float(Time::frameCount()) * 0.7f), 0.7f, -0.4f};
            ps->emit(1);
        }
    }
};

// Drives its entity along an arc so its trail lays a skid mark.
class ArcMover : public Component {
public:
    // Angles are kept in degrees, and place converts them to radians. A negative speed would run
    // the arc the other way.
    ArcMover(Vec3 centre, float radius, float startDegrees, float degreesPerSecond)
        : centre_(centre), radius_(radius), angle_(startDegrees), speed_(degreesPerSecond) {}
    // Moves the entity onto the circle at its start angle, since nothing else gives it a position.
    void onStart() override { place(); }
    void onFrame() override {
        // Scaled by the frame time, so the speed does not depend on the frame rate: at 160 degrees
        // per second a full circle takes 2.25 seconds.
        angle_ += speed_ * Time::delta();
        place();
    }

private:
    // The circle lies flat at the centre's height. Angle 0 is on the +X side and 90 on the +Z
    // side, so with centre (4, 0, 0) and radius 3 they give (7, 0, 0) and (4, 0, 3).
    void place() {
        const float a = glm::radians(angle_);
        transform().setPosition(centre_ + Vec3(std::cos(a), 0.f, std::sin(a)) * radius_);
    }
    Vec3 centre_;
    float radius_, angle_, speed_;
};

// Yaw is in degrees about the vertical axis. The entity is returned so that callers can still tag
// or scale it, as the destination marker and the pointer arrow do.
Entity& prop(Scene& s, const std::string& name, const Model& model, Vec3 pos, float yaw = 0.f) {
    Entity& e = s.createEntity(name);
    e.transform().setPosition(pos);
    e.transform().setEulerAngles({0.f, yaw, 0.f});
    platform::addModel(e, model);
    return e;
}

// Like prop, but the visual goes through addCarVisual because a car also takes a paint colour.
Entity& car(Scene& s, const std::string& name, const CarModel& model, Vec3 pos, float yaw, Color paint) {
    Entity& root = s.createEntity(name);
    root.transform().setPosition(pos);
    root.transform().setEulerAngles({0.f, yaw, 0.f});
    models::addCarVisual(root, model, paint);
    return root;
}

void sunAndCamera(Scene& s, Vec3 eye, Vec3 target, Color sky) {
    Entity& sun = s.createEntity("Sun");
    sun.transform().setEulerAngles({48.f, 215.f, 0.f});
    sun.addComponent<Light>();
    Entity& cam = s.createEntity("Main Camera");
    cam.setTag(platform::Camera::kMainTag);
    cam.transform().setPosition(eye);
    cam.transform().lookAt(target);
    Camera& c = cam.addComponent<Camera>();
    c.fieldOfView = 55.f;
    c.clearColor = sky;
}

// Both anchors are the same point, so the widget does not stretch with its parent: size is its
// real size, and pos is its offset from that point.
Entity& ui(Scene& s, Entity& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    Entity& e = s.createEntity(name, &parent);
    auto& rt = e.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return e;
}

void parkingLot(Scene& s) {
    prop(s, "Asphalt", models::asphalt({72.f, 52.f}), {0, 0, 0});
    // Half the row's length, 10 * 2.8 / 2 = 14, which centres the row on x = 0.
    const float rowHalf = float(kBaysPerRow) * kBayWidth * 0.5f;
    prop(s, "BaysNorth", models::parkingBays(kBaysPerRow, kBayWidth, kBayDepth), {0, 0, kRowZ});
    prop(s, "BaysSouth", models::parkingBays(kBaysPerRow, kBayWidth, kBayDepth), {0, 0, -kRowZ}, 180.f);
    // Parked traffic in most bays; bay 6 of the north row is the destination.
    for (int i = 0; i < kBaysPerRow; ++i) {
        // The added half puts the car in the middle of its bay: bay 0 is at -14 + 2.8 * 0.5 =
        // -12.6 and bay 9 at 12.6.
        const float x = -rowHalf + kBayWidth * (float(i) + 0.5f);
        // Bay 6 stays empty for the marker that buildRenderShowcaseScene places there. Cars whose
        // index divides by 3 (0, 3 and 9) are turned round, so the row does not look uniform.
        if (i != 6)
            car(s, "ParkedN" + std::to_string(i), models::trafficCar(i), {x, 0, kRowZ + 0.2f}, i % 3 ? 0.f : 180.f,
                models::trafficCar(i).defaultPaint);
        // Leaves bays 1, 5 and 9 of the south row empty. The model index is shifted by 2, so a car
        // asks for a different index from the one opposite.
        if (i % 4 != 1)
            car(s, "ParkedS" + std::to_string(i), models::trafficCar(i + 2), {x, 0, -kRowZ - 0.2f}, 180.f,
                models::trafficCar(i + 2).defaultPaint);
    }
    // Runs twice, with side -1 and then 1, to mirror the kerbs and lamps across the lot. The lamps
    // on the negative side are turned by 180 degrees.
    for (int side = -1; side <= 1; side += 2) {
        prop(s, "Kerb", models::kerb(60.f), {0, 0, float(side) * 24.f});
        prop(s, "KerbSide", models::kerb(44.f), {float(side) * 34.f, 0, 0}, 90.f);
        for (int k = 0; k < 4; ++k)
            prop(s, "Lamp", models::lampPost(), {-24.f + 16.f * float(k), 0, float(side) * 3.8f},
                 side > 0 ? 0.f : 180.f);
    }
    for (int k = 0; k < 6; ++k) prop(s, "Cone", models::trafficCone(), {-16.f + 1.6f * float(k), 0, 1.5f});
    prop(s, "Barrier", models::barrier(), {14.f, 0, 2.f}, 20.f);
    prop(s, "Barrier", models::barrier(), {16.5f, 0, 2.8f}, 20.f);
    // Seven trees from x = -30 to 30, alternating between z = 29 and 31, so they stand beyond the
    // kerb at z = 24.
    for (int k = 0; k < 7; ++k)
        prop(s, "Tree", models::tree(k), {-30.f + 10.f * float(k), 0, 29.f + float(k % 2) * 2.f});
    prop(s, "Shop", models::lowBuilding({22.f, 7.f, 12.f}, 0), {-14.f, 0, 42.f});
    prop(s, "Offices", models::lowBuilding({18.f, 10.f, 12.f}, 1), {16.f, 0, 42.f});
    prop(s, "Garage", models::lowBuilding({14.f, 5.f, 10.f}, 2), {44.f, 0, 8.f}, 90.f);
}

// The texts are fixed: nothing here updates the time or the score while the scene runs.
void hud(Scene& s) {
    Entity& root = s.createEntity("HUD");
    root.addComponent<Canvas>();
    // Anchors are fractions of the parent with y = 1 at the top, so offsets must point inwards:
    // negative y from a top anchor, negative x from a right one.
    const Vec2 top{0.5f, 1.f}, topLeft{0.f, 1.f}, topRight{1.f, 1.f}, bottomLeft{0.f, 0.f}, bottomRight{1.f, 0.f},
        bottom{0.5f, 0.f};

    Entity& timer = ui(s, root, "Countdown", top, {0.f, -52.f}, {260.f, 76.f});
    timer.addComponent<Image>(Sprite{sprites::kPanel}, Color{0.05f, 0.07f, 0.12f, 0.72f});
    Entity& time = ui(s, timer, "Time", {0.5f, 0.5f}, {0.f, 0.f}, {240.f, 70.f});
    time.addComponent<Text>("09:47", 50.f);

    Entity& points = ui(s, root, "Points", topLeft, {150.f, -52.f}, {250.f, 66.f});
    points.addComponent<Image>(Sprite{sprites::kPanel}, Color{0.05f, 0.07f, 0.12f, 0.72f});
    Entity& star = ui(s, points, "Star", {0.f, 0.5f}, {38.f, 0.f}, {48.f, 48.f});
    star.addComponent<Image>(Sprite{sprites::kStar}, Color{1.f, 0.8f, 0.1f, 1.f});
    // Shifted 30 to the right to clear the star. In the 250 wide panel the star covers 14 to 62
    // and the score box 70 to 240.
    Entity& score = ui(s, points, "Score", {0.5f, 0.5f}, {30.f, 0.f}, {170.f, 60.f});
    score.addComponent<Text>("12", 40.f);

    Entity& pause = ui(s, root, "Pause", topRight, {-66.f, -62.f}, {92.f, 92.f});
    pause.addComponent<Image>(Sprite{sprites::kCircle}, Color{0.95f, 0.55f, 0.1f, 1.f});
    // The listener is empty, so a press does not pause anything in this scene.
    pause.addComponent<Button>().addListener("pauseGame", [] {});
    Entity& pauseIcon = ui(s, pause, "Icon", {0.5f, 0.5f}, {0.f, 0.f}, {50.f, 50.f});
    pauseIcon.addComponent<Image>(Sprite{sprites::kPause});

    Entity& wheel = ui(s, root, "SteeringWheel", bottomLeft, {190.f, 180.f}, {300.f, 300.f});
    wheel.addComponent<Image>(Sprite{sprites::kSteeringWheel});
    // Turned about the axis facing the viewer, so the wheel appears partly steered.
    wheel.transform().setLocalEulerAngles({0.f, 0.f, 28.f});

    Entity& acc = ui(s, root, "Accelerator", bottomRight, {-100.f, 150.f}, {118.f, 180.f});
    acc.addComponent<Image>(Sprite{sprites::kAcceleratorPedal});
    Entity& rev = ui(s, root, "Reverse", bottomRight, {-240.f, 130.f}, {118.f, 180.f});
    rev.addComponent<Image>(Sprite{sprites::kReversePedal});
    Entity& brake = ui(s, root, "Brake", bottomRight, {-420.f, 96.f}, {170.f, 113.f});
    brake.addComponent<Image>(Sprite{sprites::kBrakePedal});

    Entity& hint = ui(s, root, "Hint", bottom, {0.f, 60.f}, {420.f, 70.f});
    hint.addComponent<Image>(Sprite{sprites::kPanel}, Color{1.f, 1.f, 1.f, 0.85f});
    hint.addComponent<Text>("Park in the yellow bay", 30.f, Color{0.1f, 0.12f, 0.18f, 1.f});
}

}  // namespace

void buildRenderShowcaseScene(Scene& s) {
    using namespace platform;
    sunAndCamera(s, {-5.f, 6.5f, -10.5f}, {0.5f, 0.3f, 3.f}, {0.58f, 0.74f, 0.92f, 1.f});
    parkingLot(s);
    // The centre of bay 6, by the same formula as in parkingLot: -14 + 2.8 * 6.5 = 4.2. To move
    // the destination, change the index skipped there as well, or the marker lands on a parked
    // car.
    const float bayX = -float(kBaysPerRow) * kBayWidth * 0.5f + kBayWidth * 6.5f;
    prop(s, "Destination", models::destinationMarker({2.5f, 1.2f, 5.f}), {bayX, 0.f, kRowZ}).setTag(tags::kDestination);
    Entity& player =
        car(s, "Player", models::playerCar(models::kMustank), {-1.5f, 0.f, -1.5f}, 28.f, {0.76f, 0.f, 0.f, 1.f});
    player.setTag(tags::kPlayer);
    // Uses the player's x and z at a height of 2.4, so it floats above the car. It is not a child
    // of the car, and neither is the smoke, so moving the player means changing these positions
    // too.
    Entity& arrow = prop(s, "PointerArrow", models::pointerArrow(), {-1.5f, 2.4f, -1.5f}, 60.f);
    arrow.transform().setLocalScale(Vec3(1.3f));
    Entity& smoke = s.createEntity("Smoke");
    smoke.transform().setPosition({-2.9f, 0.3f, -3.6f});
    auto& ps = smoke.addComponent<ParticleSystem>();
    ps.color = {0.78f, 0.78f, 0.8f, 0.35f};
    smoke.addComponent<SmokePuffer>();
    // Both movers share the centre, start angle and speed, and differ only in radius: 3 and 4.5.
    // The two marks therefore stay parallel, 1.5 apart, like those of a pair of wheels.
    for (int k = 0; k < 2; ++k) {
        Entity& tyre = s.createEntity("Skid" + std::to_string(k));
        tyre.addComponent<Trail>().width = 0.24f;
        tyre.addComponent<ArcMover>(Vec3(4.f, 0.f, 0.f), 3.f + 1.5f * float(k), 200.f, 160.f);
    }
    hud(s);
}

void buildCarLineupScene(Scene& s) {
    using namespace platform;
    sunAndCamera(s, {0.f, 5.8f, -15.5f}, {0.f, 0.3f, 1.f}, {0.6f, 0.72f, 0.86f, 1.f});
    prop(s, "Floor", models::asphalt({60.f, 40.f}), {0.f, 0.f, 0.f});
    // The bay width of 5.2 equals the spacing of the cars below, so each car stands in its own
    // bay. Change the two together.
    prop(s, "Bays", models::parkingBays(models::kPlayerCarCount, 5.2f, 7.f), {0.f, 0.f, 0.f}, 180.f);
    for (int i = 0; i < models::kPlayerCarCount; ++i) {
        const CarModel& m = models::playerCar(i);
        // The first x of -10.4 centres a row of five: -10.4, -5.2, 0, 5.2, 10.4. Another car count
        // needs another start value.
        car(s, m.name, m, {-10.4f + 5.2f * float(i), 0.f, 0.f}, 155.f, m.defaultPaint);
    }
    prop(s, "Backdrop", models::lowBuilding({40.f, 8.f, 10.f}, 1), {0.f, 0.f, 16.f});
    Entity& root = s.createEntity("Labels");
    root.addComponent<Canvas>();
    // The anchors run 0.15, 0.325, 0.5, 0.675, 0.85, symmetric about the middle of the screen.
    // They are fixed numbers, not projected from the cars, so a change to the camera or the car
    // spacing means setting them again.
    for (int i = 0; i < models::kPlayerCarCount; ++i) {
        // Under each car, where the perspective puts it.
        Entity& label = ui(s, root, "Label", {0.15f + 0.175f * float(i), 0.f}, {0.f, 150.f}, {210.f, 56.f});
        label.addComponent<Image>(Sprite{sprites::kPanel}, Color{0.05f, 0.07f, 0.12f, 0.7f});
        label.addComponent<Text>(models::playerCar(i).name, 32.f);
    }
}

}  // namespace scenes
