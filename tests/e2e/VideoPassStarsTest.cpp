// One star count everywhere after a video pass, in the real game: a level lost on time and
// passed with a watched video shows three stars on its card, and the level select's button,
// the parking lot's total and the garage's score all show the same three.
#include <gtest/gtest.h>

#include "garage/ButtonControllerGarage.h"
#include "level/SceneManagerScript.h"
#include "menus/LevelSelectController.h"
#include "platform/app/App.h"
#include "platform/core/Lookup.h"
#include "platform/ui/Text.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "support/RealLevel.h"
#include "support/SceneQueries.h"

namespace {

using testing_support::shown;

using VideoPassStars = testing_support::RealLevel;

TEST_F(VideoPassStars, TheLevelButtonTheTotalAndTheGarageShowTheStarsOfTheCard) {
    load(4);
    loseOnTime();
    closeAnyInterstitial();
    watchVideo();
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
