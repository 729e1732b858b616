// One star count everywhere after a video pass, in the real game: a level lost on time and
// passed with a watched video shows three stars on its card, and the level select's button,
// the parking lot's total and the garage's score all show the same three.
#include <functional>

#include <gtest/gtest.h>

#include "garage/ButtonControllerGarage.h"
#include "level/SceneManagerScript.h"
#include "platform/app/App.h"
#include "platform/core/Lookup.h"
#include "platform/ui/Text.h"
#include "progress/LevelSelectController.h"
#include "progress/PrefKeys.h"
#include "progress/Store.h"
#include "scenes/SceneCatalog.h"
#include "support/SceneQueries.h"
#include "support/TestSupport.h"

namespace {

using testing_support::shown;

class VideoPassStars : public ::testing::Test {
protected:
    VideoPassStars() {
        scenes::createPersistentServices();
        progress::writeInt(progress::kShowTutorial, 1);
    }
    testing_support::TempDir dir;
    std::unique_ptr<platform::App> app = testing_support::headlessGame(dir.path());

    std::string script(const std::string& text) { return testing_support::runScript(*app, text, 60 * 60 * 12); }
    bool until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds * 60.0) && !done(); ++i) app->step();
        return done();
    }
    void closeAnyInterstitial() {
        if (platform::findByName("HouseAdInterstitialBackdrop")) {
            ASSERT_EQ(script("click closeInterstitial\n"), "");
        }
    }
};

TEST_F(VideoPassStars, TheLevelButtonTheTotalAndTheGarageShowTheStarsOfTheCard) {
    app->engine().loadScene(progress::levelSceneName(4));
    const float minutes = platform::findComponent<SceneManagerScript>()->LevelTime;
    ASSERT_TRUE(until([] { return shown("LevelFailed"); }, minutes * 60.0 + 5.0)) << "the time runs out";
    ASSERT_EQ(script("wait seconds 1\n"), "");
    closeAnyInterstitial();
    ASSERT_EQ(script("click ClickOnVideoAds\nwait seconds 5.5\nclick closeVideo\nwait seconds 4\n"), "");
    ASSERT_TRUE(shown("LevelPassed"));
    int cardStars = 0;
    for (const char* star : {"Star1", "Star2", "Star3"}) cardStars += shown(star) ? 1 : 0;
    EXPECT_EQ(cardStars, 3) << "what the player was told";

    app->engine().loadScene("Level");
    ASSERT_EQ(script("wait seconds 0.5\n"), "");
    auto select = platform::findComponent<LevelSelectController>();
    ASSERT_TRUE(select);
    int buttonStars = 0;
    for (const auto& star : select->buttonStar[4]) buttonStars += star && star->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(buttonStars, 3);
    EXPECT_EQ(testing_support::entityNamed("Total")->getComponent<platform::Text>()->text, "3/60");

    app->engine().loadScene("Garage");
    ASSERT_EQ(script("wait seconds 0.5\n"), "");
    EXPECT_EQ(platform::findComponent<ButtonControllerGarage>()->scoreBoard->text, "3");
}

}  // namespace
