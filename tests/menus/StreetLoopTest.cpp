// The main menu's street traffic comes round again: a car past the end of its lane is put back
// at its start, facing its way and at rest; a car still on its lane is left alone.
#include <gtest/gtest.h>

#include "menus/StreetLoop.h"
#include "platform/core/Entity.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "support/TestSupport.h"

namespace {

class StreetTraffic : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        loadScene("Street", [this](platform::Scene& scene) {
            for (platform::Entity** car : {&far, &near}) {
                *car = &scene.createEntity("Car");
                (*car)->addComponent<platform::BoxCollider>(platform::Vec3{1.f, 1.f, 2.f});
                (*car)->addComponent<platform::RigidBody>().setUseGravity(false);
            }
            auto& loop = scene.createEntity("StreetLoop").addComponent<StreetLoop>();
            loop.lanes.push_back({far, {-1.4f, 0.f, -32.f}, 0.f, 68.f});
            loop.lanes.push_back({near, {1.4f, 0.f, 36.f}, 180.f, 68.f});
        });
        runFrames(1);
    }
    platform::Entity* far = nullptr;
    platform::Entity* near = nullptr;
};

TEST_F(StreetTraffic, ACarPastTheEndOfItsLaneStartsAgainAtRest) {
    far->transform().setPosition({-1.2f, 0.f, 37.f});
    far->transform().setEulerAngles({0.f, 30.f, 0.f});
    far->getComponent<platform::RigidBody>()->setVelocity({0.f, 0.f, 9.f});
    near->transform().setPosition({1.4f, 0.f, -20.f});  // 56 m along: still on its way
    runFrames(1);

    EXPECT_NEAR(glm::length(far->transform().position() - platform::Vec3{-1.4f, 0.f, -32.f}), 0.f, 0.2f);
    EXPECT_NEAR(far->transform().eulerAngles().y, 0.f, 0.5f);
    EXPECT_NEAR(glm::length(far->getComponent<platform::RigidBody>()->velocity()), 0.f, 0.01f);
    EXPECT_NEAR(near->transform().position().z, -20.f, 0.2f) << "a car on its lane is left where it is";
}

}  // namespace
