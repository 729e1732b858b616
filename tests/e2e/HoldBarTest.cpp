// The hold bar in a real level: the car put down in its spot (real trigger, real physics) fills
// the bar over the 2 s finish check, and the level is passed when it is full; taken out of the
// spot mid-check, the physics world's own exit empties and hides it.
#include <gtest/gtest.h>

#include "level/SceneManagerScript.h"
#include "platform/app/App.h"
#include "platform/core/Lookup.h"
#include "platform/ui/RectTransform.h"
#include "progress/PrefKeys.h"
#include "progress/Store.h"
#include "scenes/SceneCatalog.h"
#include "support/SceneQueries.h"
#include "support/TestSupport.h"

namespace {

using testing_support::entityNamed;
using testing_support::shown;

class HoldBarFlow : public ::testing::Test {
protected:
    HoldBarFlow() {
        scenes::createPersistentServices();
        progress::writeInt(progress::kShowTutorial, 1);
        app->engine().loadScene(progress::levelSceneName(2));
        seconds(0.5);
    }
    testing_support::TempDir dir;
    std::unique_ptr<platform::App> app = testing_support::headlessGame(dir.path());

    void seconds(double s) {
        for (int i = 0; i < int(s * 60.0 + 0.5); ++i) app->step();
    }
    SceneManagerScript& manager() { return *platform::findComponent<SceneManagerScript>(); }
    void putCarAt(const platform::Vec3& p) { manager().player->transform().setPosition(p); }
    float filled() { return entityNamed("HoldFill")->getComponent<platform::RectTransform>()->sizeDelta.x; }
};

TEST_F(HoldBarFlow, FillsWhileTheCarStandsInItsSpotUntilTheLevelIsPassed) {
    // Through every marker to the parking spot.
    while (manager().destinationNumber + 1 < int(manager().destinations.size())) {
        putCarAt(manager().getDestination()->transform().position());
        seconds(0.3);
    }
    const platform::Vec3 spot = manager().destinations.back()->transform().position();
    EXPECT_FALSE(shown("HoldBar")) << "not before the car stands in the spot";
    putCarAt(spot);
    seconds(1.0);
    ASSERT_TRUE(shown("HoldBar"));
    const float full = 250.f;
    EXPECT_NEAR(filled(), full * 0.5f, full * 0.06f) << "half of the 2 s";
    seconds(1.1);
    EXPECT_TRUE(shown("LevelPassed")) << "a full bar is a finished check";
}

TEST_F(HoldBarFlow, EmptiesWhenTheCarLeavesItsSpotMidCheck) {
    platform::Vec3 clear = manager().player->transform().position();
    while (manager().destinationNumber + 1 < int(manager().destinations.size())) {
        clear = manager().getDestination()->transform().position();
        putCarAt(clear);
        seconds(0.3);
    }
    putCarAt(manager().destinations.back()->transform().position());
    seconds(1.0);
    ASSERT_TRUE(shown("HoldBar"));
    putCarAt(clear);  // the last marker it passed: open ground
    seconds(0.2);
    EXPECT_FALSE(shown("HoldBar")) << "the exit from the spot cancels the check";
    EXPECT_FLOAT_EQ(filled(), 0.f);
    seconds(2.0);
    EXPECT_FALSE(shown("LevelPassed"));
}

}  // namespace
