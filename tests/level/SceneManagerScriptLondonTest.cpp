// The city-named controller: it runs only its start step by itself, never shows markers, and a
// pass arms the next city level's unlock animation every time.
#include <gtest/gtest.h>

#include "level/SceneManagerScriptLondon.h"
#include "platform/core/Clock.h"
#include "save/PrefKeys.h"
#include "support/LevelFixture.h"

using namespace platform;
using testing_support::EngineFixture;
using testing_support::RaiseCounter;

namespace {

// Builds a bare scene around the controller: five cars, two inactive markers and two hidden result
// panels. The raw pointers refer to entities of the loaded scene, and markers grows with each
// loadAt, so a test that loads twice has to clear it in between.
class CityController : public EngineFixture {
protected:
    SceneManagerScriptLondon* controller = nullptr;
    std::array<Entity*, 5> cars{};
    std::vector<Entity*> markers;
    Entity *passed = nullptr, *failed = nullptr;

    void loadAt(const std::string& scene) {
        loadScene(scene, [this](Scene& s) {
            controller = &s.createEntity("SceneManagerLondon").addComponent<SceneManagerScriptLondon>();
            for (std::size_t i = 0; i < cars.size(); ++i) controller->players[i] = cars[i] = &s.createEntity("car");
            for (int i = 0; i < 2; ++i) {
                markers.push_back(&s.createEntity("marker"));
                markers.back()->setActive(false);
                controller->destinations.emplace_back(markers.back());
            }
            passed = &s.createEntity("passed");
            failed = &s.createEntity("failed");
            passed->setActive(false);
            failed->setActive(false);
            controller->levelPassed = passed;
            controller->levelFailed = failed;
        });
    }
    // Sends one reached event more than there are markers, so three for two markers, then runs 2.1
    // s in steps of 0.02 s to get past the two-second finish wait.
    void finish() {
        for (std::size_t i = 0; i <= markers.size(); ++i) controller->OnDestinationReached();
        runSeconds(2.1, 0.02);
    }
};

TEST_F(CityController, StartShowsTheChosenCarOnlyAndNoMarker) {
    prefs.setInt(save::kPlayerNumber, 3);
    loadAt("parking_lot_level24");
    // A stored 3 leaves only cars[3] active. The number lands in selectedPlayer while playerNumber
    // stays 0, unlike the basic levels' controller, which sets both.
    for (std::size_t i = 0; i < cars.size(); ++i) EXPECT_EQ(cars[i]->activeSelf(), i == 3);
    EXPECT_EQ(controller->selectedPlayer, 3);
    EXPECT_EQ(controller->playerNumber, 0);
    controller->OnDestinationReached();
    EXPECT_FALSE(markers[0]->activeSelf());
    EXPECT_FALSE(markers[1]->activeSelf());
}

TEST_F(CityController, EveryPassOfACityLevelArmsTheNextOnesAnimation) {
    // Level 22 is marked as armed already and its animation key holds 2, so finding 1 there
    // afterwards proves that the pass wrote it again despite the earlier arming.
    prefs.setInt(save::animArmedKey(22), 1);
    prefs.setInt(save::unlockAnimKey(22), 2);
    loadAt("parking_lot_level21");
    RaiseCounter stops(SceneManagerScriptLondon::OnActionStopCountdownLondon);
    RaiseCounter results(SceneManagerScriptLondon::OnCallGameOver);
    finish();
    EXPECT_EQ(stops.count, 1);
    EXPECT_EQ(results.count, 1);
    EXPECT_TRUE(passed->activeSelf());
    EXPECT_EQ(prefs.getInt(save::levelUnlockKey(22)), 1);
    EXPECT_EQ(prefs.getInt(save::unlockAnimKey(22)), 1);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(CityController, BasicLevelsAndTheLastCityLevelUnlockNothing) {
    for (const char* scene : {"parking_lot_level05", "parking_lot_level30"}) {
        // Unloads the previous level before the next one is built. On the first turn nothing is
        // loaded yet, and gtest calls TearDown once more after the body, so it has to bear
        // repeated calls.
        TearDown();
        markers.clear();
        loadAt(scene);
        finish();
        EXPECT_TRUE(passed->activeSelf());
    }
    // The default of -1 tells a key that was never written from a stored 0, and the empty dump
    // extends this to every other key: neither pass stores anything.
    EXPECT_EQ(prefs.getInt(save::levelUnlockKey(6), -1), -1);
    EXPECT_EQ(prefs.dump().size(), 0u);
}

TEST_F(CityController, LeavingWithinTwoSecondsCancelsTheFinish) {
    loadAt("parking_lot_level22");
    for (int i = 0; i < 3; ++i) controller->OnDestinationReached();
    runSeconds(1.0, 0.02);
    // Leaving at 1.0 s falls inside the two-second wait. The 3 s that follow run well past the
    // moment the result was due, so a check that was still alive would have shown a panel.
    controller->OnDestinationLeft();
    runSeconds(3.0, 0.02);
    EXPECT_FALSE(passed->activeSelf());
    EXPECT_FALSE(failed->activeSelf());
}

}  // namespace
