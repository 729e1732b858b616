// The autopilot's hands and eyes: it reads the car's pose and speed, presses and lets go of the
// pedals and holds the wheel of the level's driving input, which refuses a press where the
// control is hidden or covered, as the screen refuses a player's finger.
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
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControlMobile.h"

namespace autopilot {
namespace {

using platform::InputSystem;
using platform::Vec2;

constexpr int kFramesBeforeLooking = 3;  // level start and the tutorial's first frame
constexpr const char* kCloseAd = "closeInterstitial";
// A hand leaves the wheel alone when it is this close to where it should be, degrees.
constexpr float kCloseEnough = 0.25f;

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
    closeFullScreenAd();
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
    if (auto* pedals = car_->getComponent<CarUserControlMobile>()) driving_ = pedals->input;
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

void Autopilot::closeFullScreenAd() {
    InputSystem* in = input();
    if (in && platform::Time::held()) in->clickOperation(kCloseAd);
}

// A press that finds its pedal covered (or not shown yet) is tried again at the next step; an
// interstitial over the controls is closed with its X first, as a player would.
void Autopilot::press(DrivingInput::Control pedal, bool down, bool& held) {
    if (down == held || !driving_) return;
    if (!down) {
        driving_->release(pedal);
        held = false;
    } else if (driving_->accepts(pedal)) {
        driving_->press(pedal);
        held = true;
    } else {
        closeFullScreenAd();
    }
}

// The hand grips the wheel once, where it is not covered, and keeps it for the whole drive.
void Autopilot::steerTo(float steering) {
    if (!driving_) return;
    if (!onWheel_) {
        if (!driving_->accepts(DrivingInput::Control::Wheel)) return closeFullScreenAd();
        driving_->gripWheel();
        onWheel_ = true;
    }
    const float wanted = driving_->angleFor(std::clamp(steering, -1.f, 1.f));
    if (std::abs(wanted - driving_->wheelAngle()) > kCloseEnough) driving_->setWheelAngle(wanted);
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
    using Control = DrivingInput::Control;
    press(Control::Accelerator, d.pedals.accelerator, acc_);
    press(Control::Reverse, d.pedals.reverse, rev_);
    press(Control::Brake, d.pedals.brake, brake_);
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
