// A real level driven by keys only, as a player's keyboard drives it. Each roster car: full
// throttle down the lot's long lane, the brake held to a stop, then away forward again; braking
// must stop every car, four-wheel drive included, and must not leave a rear-driven car stuck.
// A stored car number outside the roster: the camera follows the car that drives.
#include <string>

#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/Lookup.h"
#include "platform/physics/RigidBody.h"
#include "progress/PrefKeys.h"
#include "progress/Store.h"
#include "scenes/SceneCatalog.h"
#include "support/TestSupport.h"
#include "vehicle/SmoothFollow.h"

namespace {

class KeyDriving : public ::testing::Test {
protected:
    void start(int playerNumber) {
        scenes::createPersistentServices();
        progress::writeInt(progress::kPlayerNumber, playerNumber);
        app->engine().loadScene("parking_lot_level09");
        ASSERT_EQ(script("wait seconds 0.5\n"), "");
        car = platform::findWithTag("Player").get();
        ASSERT_NE(car, nullptr);
    }
    testing_support::TempDir dir;
    std::unique_ptr<platform::App> app = testing_support::headlessGame(dir.path());
    platform::Entity* car = nullptr;

    std::string script(const std::string& text) {
        platform::ScriptRunner runner(app->engine(), text, "brake.script");
        for (int i = 0; i < 2000 && !runner.step(); ++i) app->step();
        return runner.finished() ? std::string() : runner.error() + " (unfinished)";
    }
    float forwardSpeed() const {
        return glm::dot(car->getComponent<platform::RigidBody>()->velocity(), car->transform().forward());
    }
};

class KeyDrivenBrake : public KeyDriving, public ::testing::WithParamInterface<int> {};

TEST_P(KeyDrivenBrake, BrakesFromFullSpeedToAStopAndDrivesAwayForward) {
    start(GetParam());
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(script("key W down\nwait seconds 3\n"), "");
    const float top = forwardSpeed();
    EXPECT_GT(top, 7.f) << "car " << GetParam() << " should be well under way";
    ASSERT_EQ(script("key W up\nkey Space down\nwait seconds 5\n"), "");
    EXPECT_LT(std::abs(forwardSpeed()), 0.05f) << "car " << GetParam() << " still rolling after 5 s of brake from "
                                               << top << " m/s";
    const platform::Vec3 stopped = car->transform().position();
    ASSERT_EQ(script("key Space up\nwait seconds 0.5\nkey W down\nwait seconds 1.5\nkey W up\n"), "");
    const platform::Vec3 moved = car->transform().position() - stopped;
    EXPECT_GT(glm::dot(moved, car->transform().forward()), 1.5f) << "car " << GetParam() << " stuck after braking";
    EXPECT_GT(forwardSpeed(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(RosterCars, KeyDrivenBrake, ::testing::Range(0, 5));

TEST_F(KeyDriving, ACarNumberOutsideTheRosterDrivesAndIsFollowedAsCarZero) {
    start(7);
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(script("key W down\nwait seconds 3\nkey W up\nwait seconds 0.5\n"), "");
    const platform::Ref<SmoothFollow> camera = platform::findComponent<SmoothFollow>();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->target.get(), car);
    EXPECT_LT(glm::distance(camera->transform().position(), car->transform().position()), 15.f)
        << "the camera stays behind the car that drives off";
}

}  // namespace
