// The autopilot's hands and eyes: it reads the car's pose and speed, presses and lets go of the
// pedals and holds the steering wheel (WheelFinger) with fingers of the input system, which land
// on a control only where nothing covers it, as a player's would.
#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/CarModels.h"
#include "level/CanvasManagerScript.h"
#include "level/LevelRoute.h"
#include "level/SceneManagerScript.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Lookup.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshBuilder.h"
#include "platform/ui/EventTrigger.h"
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControlMobile.h"
#include "vehicle/SteeringWheel.h"

namespace autopilot {
namespace {

using platform::InputSystem;
using platform::Vec2;

constexpr int kFramesBeforeLooking = 3;  // level start and the tutorial's first frame
constexpr const char* kWheelOperation = "PressEvent";
constexpr const char* kCloseAd = "closeInterstitial";

platform::Ref<SteeringWheel> shownWheel() {
    for (auto& w : platform::findComponents<SteeringWheel>())
        if (w->isActiveAndEnabled() && w->entity().getComponent<platform::EventTrigger>() &&
            w->entity().getComponent<platform::EventTrigger>()->boundTo(kWheelOperation))
            return w;
    return {};
}

InputSystem* input() { return platform::Engine::current().system<InputSystem>(); }

SceneManagerScript* controller() {
    auto e = platform::findByName(names::kSceneManager);
    return e ? e->getComponent<SceneManagerScript>() : nullptr;
}

}  // namespace

std::string describe(const LevelOutcome& o) {
    char line[96];
    if (o.stopped)
        std::snprintf(line, sizeof line, "level %02d: stopped", o.level);
    else if (o.passed)
        std::snprintf(line, sizeof line, "level %02d: passed, %d star%s, %d s left", o.level, o.stars,
                      o.stars == 1 ? "" : "s", o.secondsLeft);
    else
        std::snprintf(line, sizeof line, "level %02d: failed, %d s left", o.level, o.secondsLeft);
    return line;
}

void Autopilot::onEnable() {
    SceneManagerScript::OnCallGameOver.subscribe(this, &Autopilot::GameDecided);
    CanvasManagerScript::OnEndOfTutorial.subscribe(this, &Autopilot::TutorialEnded);
}

void Autopilot::onDisable() {
    SceneManagerScript::OnCallGameOver.unsubscribe(this, &Autopilot::GameDecided);
    CanvasManagerScript::OnEndOfTutorial.unsubscribe(this, &Autopilot::TutorialEnded);
}

void Autopilot::onStart() {
    if (auto route = platform::findComponent<level::LevelRoute>()) level_ = route->level;
    if (level_ == 0) level_ = save::levelOfScene(platform::Scenes::activeName());
    outcome_.level = level_;
}

void Autopilot::GameDecided() { gameOver_ = true; }
void Autopilot::TutorialEnded() { ++tutorialEnds_; }

void Autopilot::onFrame() {
    ++framesSeen_;
    InputSystem* in = input();
    if (!in) return;
    // A full-screen ad holds the game, physics steps included: closed with its X, as a player would.
    if (platform::Time::held()) in->clickOperation(kCloseAd);
    if (skipped_ || driver_) return;
    // The tutorial's skip button, tapped as a player taps it; that puts the car at the start.
    tutorialEnds_ = 0;
    skipped_ = in->clickOperation("SkipTutorial") == InputSystem::Reach::Done;
}

bool Autopilot::ready() {
    if (framesSeen_ < kFramesBeforeLooking) return false;
    return !skipped_ || tutorialEnds_ >= 1;
}

void Autopilot::startDriving() {
    SceneManagerScript* c = controller();
    auto route = platform::findComponent<level::LevelRoute>();
    if (!c || !c->player || !route) return;
    car_ = c->player;
    const content::CarModel& model = content::models::playerCar(c->playerNumber);
    geometry_.length = model.boundsSize.z;
    geometry_.width = model.boundsSize.x;
    geometry_.wheelBase = model.wheelPositions[0].z - model.wheelPositions[2].z;
    if (auto* drive = car_->getComponent<CarController>()) geometry_.maxSteerDegrees = drive->m_MaximumSteerAngle;
    const GroundPose start{level::groundOf(car_->transform().position()), car_->transform().eulerAngles().y};
    driver_.emplace(route->route, start, geometry_);
}

Observation Autopilot::observe() {
    Observation o;
    o.dt = platform::Time::fixedDelta();
    o.pose = {level::groundOf(car_->transform().position()), car_->transform().eulerAngles().y};
    if (auto* body = car_->getComponent<platform::RigidBody>())
        o.speed = glm::dot(level::groundOf(body->velocity()), level::headingVector(o.pose.yaw));
    // Where the throttle foot is: the input's ramped value.
    if (auto* input = car_->getComponent<CarUserControlMobile>()) o.throttle = input->accvalue;
    // Other traffic, with its velocity from where it was one step ago.
    std::vector<std::pair<platform::Ref<platform::Entity>, Vec2>> seen;
    for (auto& e : platform::findAllWithTag(tags::kComputerCar)) {
        const Vec2 p = level::groundOf(e->transform().position());
        Vec2 v{0.f};
        for (auto& [old, at] : traffic_)
            if (old == e) v = (p - at) / o.dt;
        o.traffic.emplace_back(p, v);
        seen.emplace_back(e, p);
    }
    traffic_ = std::move(seen);
    return o;
}

// A press that finds its pedal covered (or not shown yet) is tried again at the next step; an
// interstitial over the controls is closed with its X first, as a player would.
void Autopilot::press(const char* pressOperation, bool down, bool& held) {
    InputSystem* in = input();
    if (down == held || !in) return;
    if (down) {
        const InputSystem::Reach r = in->pressOperation(pressOperation);
        held = r == InputSystem::Reach::Done;
        if (r == InputSystem::Reach::Covered) in->clickOperation(kCloseAd);
        return;
    }
    in->releaseOperation(pressOperation);
    held = false;
}

void Autopilot::steerTo(float steering) {
    InputSystem* in = input();
    if (auto wheel = shownWheel(); wheel && in && finger_.turnTo(*in, *wheel, steering) == InputSystem::Reach::Covered)
        in->clickOperation(kCloseAd);
}

void Autopilot::onPhysicsStep() {
    if (!driver_) {
        if (!ready()) return;
        startDriving();
        if (!driver_) return;
    }
    if (!car_) return;
    const Observation seen = observe();
    Decision d = driver_->step(seen);
    if (gameOver_) d.pedals = Pedals{false, false, true};
    press("AccClicked", d.pedals.accelerator, acc_);
    press("RevClicked", d.pedals.reverse, rev_);
    press("BrakeClicked", d.pedals.brake, brake_);
    steerTo(d.steering);
}

void Autopilot::onLateFrame() {
    if (!gameOver_ || outcome_.decided) return;
    outcome_.decided = true;
    SceneManagerScript* c = controller();
    outcome_.passed = c && c->levelPassed && c->levelPassed->activeInHierarchy();
    outcome_.stars = outcome_.passed ? platform::Prefs::getInt(save::kStar) : 0;
    if (auto hud = platform::findComponent<CanvasManagerScript>()) outcome_.secondsLeft = hud->gameOverTime;
}

}  // namespace autopilot
