// A whole level in the physics world: the chosen car, built as the levels build it, drives itself
// through three markers with its own Move calls and parks in the last; the pass is rated and
// booked as a player's would be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/physics/PhysicsWorld.h"
#include "save/PrefKeys.h"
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

// Straight ahead at `cruise` m/s; with a stop line, brakes hard from there to a standstill.
class StraightDriver : public Component {
public:
    StraightDriver(float cruise, float stopLineZ) : cruise_(cruise), stopLineZ_(stopLineZ) {}
    void onPhysicsStep() override {
        auto* car = getComponent<CarController>();
        const float speed = glm::length(getComponent<RigidBody>()->velocity());
        if (transform().position().z >= stopLineZ_) {
            car->Move(0.f, 0.f, speed > 0.3f ? -1.f : 0.f, 1.f);
            return;
        }
        car->Move(0.f, speed < cruise_ ? 1.f : 0.f, 0.f, 0.f);
    }

private:
    float cruise_;
    float stopLineZ_;
};

class LevelPlaythrough : public LevelFixture {
protected:
    LevelPlaythrough() { engine.addSystem<PhysicsWorld>(); }
};

TEST_F(LevelPlaythrough, TheCarDrivesThroughThreeMarkersParksAndPassesWithThreeStars) {
    prefs.setInt(save::kPlayerNumber, 2);
    LevelOptions options;
    options.realCars = true;
    options.startPosition = {0.f, 0.f, 0.f};
    options.startYaw = 0.f;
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
    ASSERT_TRUE(shown(manager().levelPassed))
        << "car at " << car->transform().position().x << ", " << car->transform().position().z;
    EXPECT_EQ(reached.count, 3);
    EXPECT_EQ(left.count, 0);
    EXPECT_GT(car->transform().position().z, 42.f);  // it stopped in the parking spot (braked on entering)
    EXPECT_LT(driven, 30.0);

    EXPECT_EQ(prefs.getInt(save::kStar), 3);
    EXPECT_EQ(prefs.getInt(save::levelStarKey(5)), 1);
    EXPECT_EQ(prefs.getInt(save::levelUnlockKey(6)), 1);
    EXPECT_EQ(prefs.getInt(save::unlockAnimKey(6)), 1);
    EXPECT_EQ(prefs.getInt(save::animArmedKey(6)), 1);
    EXPECT_EQ(prefs.getInt(save::bestStarsKey(5)), 3);
    EXPECT_EQ(prefs.getInt(save::kScoreBasic), 3);
    EXPECT_EQ(prefs.getInt(save::kMainScore), 3);
    EXPECT_EQ(prefs.getInt(save::kShowChar), 0);
    EXPECT_TRUE(shown(hud().GameOver));
    EXPECT_EQ(Time::timeScale(), 1.f);
}

struct FinishCase {
    const char* name;
    float cruise;     // m/s
    float stopLineZ;  // where the brakes go on
    bool passes;
};

class LevelFinishOnRealPhysics : public LevelPlaythrough, public ::testing::WithParamInterface<FinishCase> {};

// One pad 20 m ahead: only a car that comes to rest in it passes; one that drives on through it
// cancels the check on the way out and finds the pad offered again.
TEST_P(LevelFinishOnRealPhysics, OnlyACarThatStaysInTheLastPadPasses) {
    const FinishCase& c = GetParam();
    LevelOptions options;
    options.realCars = true;
    options.startPosition = {0.f, 0.f, 0.f};
    options.startYaw = 0.f;
    options.markerPositions = {{0.f, 0.f, 20.f}};
    loadLevel(options);
    Entity* car = shownCar();
    car->getComponent<CarUserControlMobile>()->setEnabled(false);
    car->addComponent<StraightDriver>(c.cruise, c.stopLineZ);
    RaiseCounter reached(CarCollisionControllerScript::OnDestinationReached);
    RaiseCounter left(CarCollisionControllerScript::OnDestinationLeft);

    runGameSeconds(8.0);
    const float z = car->transform().position().z;
    EXPECT_GE(reached.count, 1) << "the car reached the pad, now at z " << z;
    EXPECT_EQ(shown(manager().levelPassed), c.passes) << "car at z " << z;
    EXPECT_FALSE(shown(manager().levelFailed));
    if (c.passes) {
        EXPECT_EQ(left.count, 0);
        EXPECT_NEAR(z, 20.f, 2.6f);
        return;
    }
    EXPECT_GT(z, 26.f) << "it drove on past the pad";
    EXPECT_GE(left.count, 1);
    EXPECT_TRUE(drawn(markers[0])) << "the pad is offered again";
    EXPECT_EQ(manager().getDestination(), markers[0]);
    EXPECT_TRUE(hud().countdownTicking());
}

INSTANTIATE_TEST_SUITE_P(Drives, LevelFinishOnRealPhysics,
                         ::testing::Values(FinishCase{"ThroughAtTenMetresASecond", 10.f, 1000.f, false},
                                           FinishCase{"StopInThePad", 5.f, 18.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
