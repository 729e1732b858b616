// A whole level in the physics world: the chosen car, built as the levels build it, drives itself
// through three markers with its own Move calls and parks in the last; the pass is rated and
// booked as a player's would be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/physics/PhysicsWorld.h"
#include "progress/PrefKeys.h"
#include "support/LevelFixture.h"
#include "vehicle/CarCollisionControllerScript.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControlMobile.h"

using namespace platform;
using testing_support::LevelFixture;
using testing_support::LevelOptions;
using testing_support::RaiseCounter;

namespace {

// Steers towards the controller's current marker at walking pace and stops once none is left.
class MarkerDriver : public Component {
public:
    explicit MarkerDriver(SceneManagerScript& manager) : manager_(&manager) {}
    void onPhysicsStep() override {
        auto* car = getComponent<CarController>();
        if (!car || !manager_) return;
        Entity* target = manager_->getDestination();
        if (!target) {
            car->Move(0.f, 0.f, 0.f, 1.f);
            return;
        }
        const Vec3 local = transform().inverseTransformPoint(target->transform().position());
        const float steer = std::clamp(std::atan2(local.x, local.z) / glm::radians(30.f), -1.f, 1.f);
        const float speed = glm::length(getComponent<RigidBody>()->velocity());
        car->Move(steer, speed < kCruise ? 0.6f : 0.f, 0.f, 0.f);
    }

private:
    static constexpr float kCruise = 5.f;  // metres per second
    Ref<SceneManagerScript> manager_;
};

class LevelPlaythrough : public LevelFixture {
protected:
    LevelPlaythrough() { engine.addSystem<PhysicsWorld>(); }
};

TEST_F(LevelPlaythrough, TheCarDrivesThroughThreeMarkersParksAndPassesWithThreeStars) {
    prefs.setInt(progress::kPlayerNumber, 2);
    LevelOptions options;
    options.realCars = true;
    options.startPosition = {0.f, 0.f, 0.f};
    options.startRotationY = 0.f;
    options.markerPositions = {{0.f, 0.f, 14.f}, {5.f, 0.f, 30.f}, {5.f, 0.f, 46.f}};
    loadLevel(options);
    Entity* car = shownCar();
    ASSERT_EQ(car, cars[2]);
    // The car drives itself: its pedals stay out of the way.
    car->getComponent<CarUserControlMobile>()->setEnabled(false);
    car->addComponent<MarkerDriver>(manager());
    RaiseCounter reached(CarCollisionControllerScript::OnDestinationReached);
    RaiseCounter left(CarCollisionControllerScript::OnDestinationLeft);

    double driven = 0.0;
    while (!shown(manager().levelPassed) && driven < 40.0) {
        runGameSeconds(0.5);
        driven += 0.5;
    }
    ASSERT_TRUE(shown(manager().levelPassed)) << "car at " << car->transform().position().x << ", "
                                              << car->transform().position().z;
    EXPECT_EQ(reached.count, 3);
    EXPECT_EQ(left.count, 0);
    EXPECT_GT(car->transform().position().z, 43.f);  // it stopped in the parking spot
    EXPECT_LT(driven, 30.0);

    EXPECT_EQ(prefs.getInt(progress::kStar), 3);
    EXPECT_EQ(prefs.getInt(progress::levelStarKey(5)), 1);
    EXPECT_EQ(prefs.getInt(progress::levelUnlockKey(6)), 1);
    EXPECT_EQ(prefs.getInt(progress::unlockAnimKey(6)), 1);
    EXPECT_EQ(prefs.getInt(progress::animArmedKey(6)), 1);
    EXPECT_EQ(prefs.getInt(progress::bestStarsKey(5)), 3);
    EXPECT_EQ(prefs.getInt(progress::kScoreBasic), 3);
    EXPECT_EQ(prefs.getInt(progress::kMainScore), 3);
    EXPECT_EQ(prefs.getInt(progress::kShowChar), 0);
    EXPECT_TRUE(shown(hud().GameOver));
    EXPECT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
