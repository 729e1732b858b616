// The trials: a private engine with a flat ground and one car; the player's pedals for launch,
// stop and tap, and a small cruise driver on the car's Move for the circle.
#include "autopilot/CarTrials.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PreferenceStore.h"
#include "vehicle/CarController.h"
#include "vehicle/CarFactory.h"
#include "vehicle/CarUserControlMobile.h"
#include "vehicle/DrivingInput.h"

using namespace platform;

namespace car_trials {
namespace {

using Pedal = DrivingInput::Control;
constexpr float k50kmh = 50.f / 3.6f;
constexpr int kStepLimit = 1000;

float headingDelta(float from, float to) { return std::fmod(to - from + 540.f, 360.f) - 180.f; }

// Holds the car near a set forward speed with the steering fixed, through the car's own Move.
class CruiseDriver : public Component {
public:
    float targetSpeed = 1.5f;  // m/s
    float steering = 0.f;
    void onPhysicsStep() override {
        const float v = glm::dot(getComponent<RigidBody>()->velocity(), transform().forward());
        const float throttle = std::clamp((targetSpeed - v) * 0.5f, -1.f, 1.f);
        getComponent<CarController>()->Move(steering, throttle, throttle, 0.f);
    }
};

// One car on a large flat ground in an engine of its own, with its own driving input.
class Trial {
public:
    Trial(const CarTuning& tuning, CarRole role) {
        engine_.addSystem<PreferenceStore>();
        engine_.addSystem<PhysicsWorld>();
        engine_.scenes().registerScene("trial", [&](Scene& s) {
            Entity& g = s.createEntity("Ground");
            g.transform().setPosition({0.f, -0.5f, 0.f});
            g.addComponent<BoxCollider>(Vec3(2000.f, 1.f, 2000.f));
            car_ = &buildCar(s, tuning, {.role = role});
            if (role == CarRole::Player) giveOwnDrivingInput(*car_);
        });
        engine_.loadScene("trial");
    }
    ~Trial() { engine_.scenes().unloadAll(); }
    Entity& car() { return *car_; }
    DrivingInput& pedals() { return *car_->getComponent<DrivingInput>(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(Time::fixedDelta());
    }
    // Steps until `done` holds (or the limit); returns the steps run.
    int stepsUntil(const std::function<bool()>& done) {
        int n = 0;
        while (!done() && n < kStepLimit) {
            steps(1);
            ++n;
        }
        return n;
    }
    float forwardSpeed() const {
        return glm::dot(car_->getComponent<RigidBody>()->velocity(), car_->transform().forward());
    }
    float heading() const { return car_->transform().eulerAngles().y; }

private:
    Engine engine_;
    Entity* car_ = nullptr;
};

}  // namespace

LaunchAndStop launchAndStop(const CarTuning& tuning) {
    Trial trial(tuning, CarRole::Player);
    const float heading = trial.heading();
    LaunchAndStop out;
    trial.pedals().press(Pedal::Accelerator);
    out.secondsTo50 = float(trial.stepsUntil([&] { return trial.forwardSpeed() >= k50kmh; })) * Time::fixedDelta();
    trial.pedals().release(Pedal::Accelerator);
    trial.pedals().press(Pedal::Reverse);
    const Vec3 from = trial.car().transform().position();
    trial.stepsUntil([&] { return trial.forwardSpeed() <= 0.f; });
    out.stopMetres = glm::length(trial.car().transform().position() - from);
    out.headingChange = headingDelta(heading, trial.heading());
    return out;
}

Circle fullLockCircle(const CarTuning& tuning, float lock) {
    Trial trial(tuning, CarRole::Computer);
    trial.car().addComponent<CruiseDriver>().steering = lock;
    trial.steps(150);  // up to pace and into the circle
    Circle out;
    const float heading = trial.heading();
    trial.steps(50);
    out.turnedDegrees = headingDelta(heading, trial.heading());
    Vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 1500; ++i) {
        trial.steps(1);
        lo = glm::min(lo, trial.car().transform().position());
        hi = glm::max(hi, trial.car().transform().position());
    }
    out.radius = ((hi.x - lo.x) + (hi.z - lo.z)) * 0.25f;
    // The origin sits half a wheelbase ahead of the rear axle, which turns about the centre.
    const float wheelbase = tuning.wheels().wheelbase;
    const float rearAxle = wheelbase / std::tan(glm::radians(tuning.maximumSteerAngle));
    out.geometryRadius = std::sqrt(rearAxle * rearAxle + 0.25f * wheelbase * wheelbase);
    return out;
}

Crawl acceleratorTap(const CarTuning& tuning, int steps) {
    Trial trial(tuning, CarRole::Player);
    trial.steps(25);  // settled on its springs
    const Vec3 from = trial.car().transform().position();
    trial.pedals().press(Pedal::Accelerator);
    trial.steps(steps);
    trial.pedals().release(Pedal::Accelerator);
    Crawl out;
    int n = steps;
    const int limit = int(10.f / Time::fixedDelta());
    while (n < limit) {
        trial.steps(1);
        ++n;
        const float v = trial.forwardSpeed();
        out.peakSpeed = std::max(out.peakSpeed, v);
        if (v < 0.01f) break;
    }
    out.secondsRolling = float(n) * Time::fixedDelta();
    out.rolledMetres = glm::length(trial.car().transform().position() - from);
    return out;
}

namespace {

// Up to `pace` on the pedal of `way` from rest, then that pedal let go; the trial stands at
// the moment of the swap.
void upToPace(Trial& trial, Way way, float pace) {
    const float sign = way == Way::Forward ? 1.f : -1.f;
    trial.steps(25);  // settled on its springs
    if (way == Way::Forward)
        trial.pedals().press(Pedal::Accelerator);
    else
        trial.pedals().press(Pedal::Reverse);
    trial.stepsUntil([&] { return trial.forwardSpeed() * sign >= pace; });
    trial.pedals().release(Pedal::Accelerator);
    trial.pedals().release(Pedal::Reverse);
}

}  // namespace

Stop otherPedalAt(const CarTuning& tuning, Way way, float pace) {
    Trial trial(tuning, CarRole::Player);
    upToPace(trial, way, pace);
    const float sign = way == Way::Forward ? 1.f : -1.f;
    if (way == Way::Forward)
        trial.pedals().press(Pedal::Reverse);
    else
        trial.pedals().press(Pedal::Accelerator);
    const Vec3 from = trial.car().transform().position();
    Stop out;
    out.seconds = float(trial.stepsUntil([&] { return trial.forwardSpeed() * sign <= 0.f; })) * Time::fixedDelta();
    const Vec3 stopped = trial.car().transform().position();
    out.metres = glm::length(stopped - from);
    trial.steps(int(1.f / Time::fixedDelta()));
    out.awayMetres = -sign * glm::dot(trial.car().transform().position() - stopped, trial.car().transform().forward());
    return out;
}

Stop brakeButtonAt(const CarTuning& tuning, Way way, float pace) {
    Trial trial(tuning, CarRole::Player);
    upToPace(trial, way, pace);
    trial.pedals().press(Pedal::Brake);
    const Vec3 from = trial.car().transform().position();
    Stop out;
    out.seconds = float(trial.stepsUntil([&] { return std::fabs(trial.forwardSpeed()) < 0.01f; })) * Time::fixedDelta();
    out.metres = glm::length(trial.car().transform().position() - from);
    return out;
}

}  // namespace car_trials
