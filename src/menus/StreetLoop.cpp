// Moving the transform teleports the body at the next physics step.
#include "menus/StreetLoop.h"

#include "platform/core/Entity.h"
#include "platform/physics/RigidBody.h"

void StreetLoop::onFrame() {
    for (const Lane& lane : lanes) {
        platform::Entity* car = lane.car.get();
        if (!car) continue;
        // Straight-line distance in any direction, height included: with the default 50, a car
        // that started at z = -25 goes back on reaching z = 25.
        if (glm::length(car->transform().position() - lane.start) < lane.endDistance) continue;
        car->transform().setPosition(lane.start);
        car->transform().setEulerAngles({0.f, lane.yaw, 0.f});
        if (auto* body = car->getComponent<platform::RigidBody>()) {
            // Without this the body would carry its old speed and spin into the new run.
            body->setVelocity(platform::Vec3(0.f));
            body->setAngularVelocity(platform::Vec3(0.f));
        }
    }
}
