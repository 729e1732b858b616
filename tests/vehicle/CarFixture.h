// A flat test ground and a car built from the tuning table, stepped one physics step per frame.
#pragma once

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestSupport.h"
#include "vehicle/CarController.h"
#include "vehicle/CarFactory.h"
#include "vehicle/CarUserControlMobile.h"
#include "vehicle/DrivingInput.h"

namespace vehicle_test {

using Pedal = DrivingInput::Control;

// A hand that holds the wheel where the car's steering input reads `steering` from the next frame.
inline void holdSteering(DrivingInput& driving, float steering) {
    if (!driving.wheelHeld()) driving.gripWheel();
    driving.setWheelAngle(driving.angleFor(steering));
}

class CarFixture : public testing_support::EngineFixture {
protected:
    CarFixture() : world(engine.addSystem<platform::PhysicsWorld>()) {}
    platform::PhysicsWorld& world;
    platform::Entity* car = nullptr;

    static platform::Entity& flatGround(platform::Scene& s, float size = 400.f) {
        platform::Entity& g = s.createEntity("Ground");
        g.transform().setPosition({0.f, -0.5f, 0.f});
        g.addComponent<platform::BoxCollider>(platform::Vec3(size, 1.f, size));
        return g;
    }
    // Loads a scene with flat ground and one car; `extra` adds more.
    platform::Entity& loadCar(const CarTuning& tuning, CarBuildOptions options = {},
                              const std::function<void(platform::Scene&)>& extra = {}) {
        loadScene("car", [&](platform::Scene& s) {
            flatGround(s);
            car = &buildCar(s, tuning, options);
            if (extra) extra(s);
        });
        return *car;
    }
    void steps(int n) { runFrames(n, platform::Time::fixedDelta()); }
    CarController& controller() const { return *car->getComponent<CarController>(); }
    CarUserControlMobile& pedals() const { return *car->getComponent<CarUserControlMobile>(); }
    DrivingInput& driving() const { return giveOwnDrivingInput(*car); }
    void steer(float steering) const { holdSteering(driving(), steering); }
    platform::RigidBody& body() const { return *car->getComponent<platform::RigidBody>(); }
    float forwardSpeed() const { return glm::dot(body().velocity(), car->transform().forward()); }
};

}  // namespace vehicle_test
