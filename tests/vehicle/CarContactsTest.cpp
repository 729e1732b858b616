// The collision watcher on a car body in the physics world: marker volumes entered and left,
// a marker hidden under the car, and bumps into tagged vehicles.
#include <gtest/gtest.h>

#include "level/CharDamageController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "save/PrefKeys.h"
#include "support/LevelFixture.h"
#include "vehicle/CarCollisionControllerScript.h"

using namespace platform;
using testing_support::LevelFixture;
using testing_support::LevelOptions;
using testing_support::RaiseCounter;
using Watcher = CarCollisionControllerScript;

namespace {

class CarContacts : public LevelFixture {
protected:
    CarContacts() { engine.addSystem<PhysicsWorld>(); }
    void loadDriving(int markerCount) {
        LevelOptions options;
        options.markers = markerCount;
        options.solidCars = true;
        options.startPosition = {0.f, 0.f, 0.f};
        options.startYaw = 0.f;
        loadLevel(options);
        runGameFrames(1);
    }
    RigidBody& body() const { return *shownCar()->getComponent<RigidBody>(); }
    float carZ() const { return shownCar()->transform().position().z; }
    // Rolls the car along +Z until its centre passes `z`.
    void rollTo(float z, float speed = 6.f) {
        body().setVelocity({0.f, 0.f, speed});
        for (int i = 0; i < 2000 && carZ() < z; ++i) runGameFrames(1);
    }
};

TEST_F(CarContacts, DrivingThroughMarkersRaisesOneReachedEachAndHiddenMarkersAreNotLeft) {
    loadDriving(3);
    RaiseCounter reached(Watcher::OnDestinationReached);
    RaiseCounter left(Watcher::OnDestinationLeft);
    rollTo(13.f);
    EXPECT_EQ(reached.count, 1);
    EXPECT_TRUE(shown(markers[1]));
    rollTo(36.f);  // through the second marker and to the middle of the last
    EXPECT_EQ(reached.count, 3);
    EXPECT_EQ(left.count, 0);  // the first two were hidden under the car, not driven out of
    EXPECT_TRUE(manager().finishCheckRunning);
    body().setVelocity({0.f, 0.f, 0.f});
    runGameSeconds(2.1);
    EXPECT_TRUE(shown(manager().levelPassed));
}

TEST_F(CarContacts, DrivingOutOfAMarkerThatStaysShownRaisesLeft) {
    loadDriving(3);
    Entity& pad = engine.scenes().active().createEntity("Pad");  // a marker nobody hides
    pad.setTag("Destination");
    pad.transform().setPosition({0.f, 0.f, 5.f});
    pad.setActive(false);  // a trigger from the moment it joins the world
    pad.addComponent<BoxCollider>(Vec3{2.6f, 2.5f, 1.f}).isTrigger = true;
    pad.setActive(true);
    RaiseCounter reached(Watcher::OnDestinationReached);
    RaiseCounter left(Watcher::OnDestinationLeft);
    rollTo(8.f);
    EXPECT_EQ(reached.count, 1);
    EXPECT_EQ(left.count, 1);
}

TEST_F(CarContacts, BumpingAParkedCarShowsTheInstructorsPrompt) {
    prefs.setInt(save::kCharSelected, 1);
    LevelOptions options;
    options.solidCars = true;
    options.startPosition = {20.f, 0.f, 0.f};
    options.startYaw = 0.f;
    loadLevel(options);
    Entity& parked = engine.scenes().active().createEntity("Parked");
    parked.setTag("parked_car");
    parked.transform().setPosition({20.f, 0.f, 6.f});
    auto& parkedBody = parked.addComponent<RigidBody>();
    parkedBody.setMass(1200.f);
    parkedBody.setUseGravity(false);
    Entity& shell = engine.scenes().active().createEntity("Shell", &parked);
    shell.addComponent<BoxCollider>(Vec3{1.8f, 1.2f, 4.f}, Vec3{0.f, 0.6f, 0.f});
    RaiseCounter prompts(Watcher::OnActionShowPrompt);
    rollTo(2.5f, 4.f);
    runGameFrames(5);
    EXPECT_EQ(prompts.count, 1);
    runGameSeconds(0.6);
    EXPECT_TRUE(shown(rig.damage->promptMartha));
}

}  // namespace
