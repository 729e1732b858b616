// The quick way through a real level.
#include "support/RealLevel.h"

#include "level/CanvasManagerScript.h"
#include "level/LevelResult.h"
#include "level/SceneManagerScript.h"
#include "platform/app/App.h"
#include "platform/core/Lookup.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "scenes/SceneCatalog.h"
#include "support/SceneQueries.h"

namespace testing_support {

RealLevel::RealLevel() : app(headlessGame(dir.path())) {
    scenes::createPersistentServices();
    save::writeInt(save::kShowTutorial, 1);
}

RealLevel::~RealLevel() { app.reset(); }

void RealLevel::load(int level) {
    app->engine().loadScene(save::levelSceneName(level));
    seconds(0.5);
}

void RealLevel::seconds(double s) {
    for (int i = 0; i < int(s * 60.0 + 0.5); ++i) app->step();
}

bool RealLevel::until(const std::function<bool()>& done, double limit) {
    for (int i = 0; i < int(limit * 60.0) && !done(); ++i) app->step();
    return done();
}

std::string RealLevel::script(const std::string& text) { return runScript(*app, text, 60 * 60 * 12); }

SceneManagerScript& RealLevel::manager() { return *platform::findComponent<SceneManagerScript>(); }
CanvasManagerScript& RealLevel::hud() { return *platform::findComponent<CanvasManagerScript>(); }

void RealLevel::putCarAt(const platform::Vec3& position) { manager().player->transform().setPosition(position); }

platform::Vec3 RealLevel::driveToSpot() {
    platform::Vec3 passed = manager().player->transform().position();
    while (manager().destinationNumber + 1 < int(manager().destinations.size())) {
        passed = manager().getDestination()->transform().position();
        putCarAt(passed);
        seconds(0.3);
    }
    return passed;
}

platform::Vec3 RealLevel::spot() { return manager().destinations.back()->transform().position(); }

void RealLevel::parkFor(int stars) {
    driveToSpot();
    const int total = hud().totalTime;
    // Arriving stops the countdown (a tick already waiting still takes its second), so the card
    // rates the time the car arrived with; 1 and 3 stars are far from a band's edge.
    ASSERT_TRUE(until([&] { return level::starsFor(int(hud().timeInSec), total) == stars; }, total + 1.0))
        << stars << " stars never came";
    putCarAt(spot());
    ASSERT_TRUE(until([] { return shown("LevelPassed"); }, 2.5)) << "the level is passed";
}

void RealLevel::loseOnTime() {
    const float minutes = manager().LevelTime;
    ASSERT_TRUE(until([] { return shown("LevelFailed"); }, minutes * 60.0 + 5.0)) << "the time runs out";
}

void RealLevel::closeAnyInterstitial() {
    seconds(0.2);  // an interstitial asked for opens at the next frame
    if (platform::findByName("HouseAdInterstitialBackdrop")) {
        ASSERT_EQ(script("click closeInterstitial\n"), "");
    }
}

void RealLevel::watchVideo() {
    ASSERT_EQ(script("click ClickOnVideoAds\nwait seconds 5.5\nclick closeVideo\nwait seconds 0.3\n"), "");
    closeAnyInterstitial();  // the pass asks for one too
    seconds(3.0);
}

}  // namespace testing_support
