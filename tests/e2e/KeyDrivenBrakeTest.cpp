// Each roster car driven by keys only, as a player's keyboard drives it: full throttle down the
// lot's long lane, the brake held to a stop, then away forward again. Braking must stop every
// car, four-wheel drive included, and must not leave a rear-driven car stuck after it.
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

namespace {

class KeyDrivenBrake : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        scenes::createPersistentServices();
        progress::writeInt(progress::kPlayerNumber, GetParam());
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

TEST_P(KeyDrivenBrake, BrakesFromFullSpeedToAStopAndDrivesAwayForward) {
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

}  // namespace
