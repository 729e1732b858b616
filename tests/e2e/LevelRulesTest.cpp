// Rules of a level's end in the real game, through its buttons and scenes: NEXT hands the
// level's own result to its button (also across the two environments), the TIME'S UP card shows
// the level's no stars rather than the total, and a full-screen ad over a level holds its clock
// and physics until it closes.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/CanvasManagerScript.h"
#include "level/SceneManagerScript.h"
#include "menus/LevelSelectController.h"
#include "platform/app/App.h"
#include "platform/core/Clock.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "support/RealLevel.h"
#include "support/SceneQueries.h"

namespace {

using save::readInt;
using testing_support::entityNamed;
using testing_support::shown;

class LevelRules : public testing_support::RealLevel {
protected:
    void press(const std::string& operation) { ASSERT_EQ(script("click " + operation + "\nwait seconds 0.5\n"), ""); }
    // Star images shown on a button of the level select that is open.
    int buttonStars(int level) {
        auto select = platform::findComponent<LevelSelectController>();
        if (!select) return -1;
        int stars = 0;
        for (const auto& star : select->buttonStar[std::size_t(level)])
            stars += star && star->activeInHierarchy() ? 1 : 0;
        return stars;
    }
    // Every text the player can read on the result card.
    std::vector<std::string> cardTexts() {
        std::vector<std::string> texts;
        std::function<void(platform::Entity&)> walk = [&](platform::Entity& e) {
            if (!e.activeInHierarchy()) return;
            if (auto* text = e.getComponent<platform::Text>()) texts.push_back(text->text);
            for (platform::Entity* child : e.children()) walk(*child);
        };
        if (platform::Entity* card = entityNamed("GameOverCard")) walk(*card);
        return texts;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // With the ad up, nothing of the level moves, a rolling car included; once `close` has run,
    // it goes on.
    void expectHeldUntilClosed(const std::string& close) {
        platform::Entity& car = *manager().player;
        car.getComponent<platform::RigidBody>()->setVelocity(car.transform().forward() * 3.f);
        const platform::Vec3 at = car.transform().position();
        const double clock = platform::Time::now();
        const std::string countdown = hud().countdown->text;
        seconds(7.0);
        EXPECT_DOUBLE_EQ(platform::Time::now(), clock) << "the level's clock";
        EXPECT_EQ(hud().countdown->text, countdown);
        EXPECT_LT(glm::distance(car.transform().position(), at), 0.01f) << "physics";
        ASSERT_EQ(script(close), "");
        seconds(2.0);
        EXPECT_NEAR(platform::Time::now() - clock, 2.0, 0.2) << "it goes on when the ad closes";
        EXPECT_GT(glm::distance(car.transform().position(), at), 0.5f);
    }
};

TEST_F(LevelRules, NextHandsTheLevelItsOwnStarsBeforeTheNextLevelIsCleared) {
    load(1);
    parkFor(1);
    closeAnyInterstitial();
    press("clickNext");
    ASSERT_EQ(platform::Scenes::activeName(), save::levelSceneName(2));
    loseOnTime();
    closeAnyInterstitial();
    watchVideo();
    ASSERT_TRUE(shown("LevelPassed"));
    press("GoLevels");

    EXPECT_EQ(buttonStars(1), 1) << "level 1's own result";
    EXPECT_EQ(buttonStars(2), 3);
    EXPECT_EQ(readInt(save::buttonStarKey(1)), 1);
    EXPECT_EQ(readInt(save::bestStarsKey(1)), 1);
    EXPECT_EQ(readInt(save::levelStarKey(1)), 2) << "handed over";
}

TEST_F(LevelRules, FromTheLastParkingLotLevelIntoTheCityEachButtonKeepsItsOwnStars) {
    load(20);
    parkFor(1);
    closeAnyInterstitial();
    press("clickNext");
    ASSERT_EQ(platform::Scenes::activeName(), "Level_London");
    press("playLevelTwentyOne");
    ASSERT_EQ(platform::Scenes::activeName(), save::levelSceneName(21));
    parkFor(3);
    closeAnyInterstitial();
    press("GoLevels");
    EXPECT_EQ(buttonStars(21), 3);

    app->engine().loadScene("Level");
    seconds(0.5);
    EXPECT_EQ(buttonStars(20), 1) << "not the city level's three";
    EXPECT_EQ(readInt(save::buttonStarKey(20)), 1);
}

TEST_F(LevelRules, TheTimesUpCardShowsTheLevelsNoStarsAndTheClearedCardTheTotal) {
    load(2);
    parkFor(3);
    closeAnyInterstitial();
    const std::vector<std::string> cleared = cardTexts();
    EXPECT_TRUE(has(cleared, "TOTAL") && has(cleared, "3")) << "three stars raised the total to 3";

    press("clickRetry");
    loseOnTime();
    closeAnyInterstitial();
    const std::vector<std::string> lost = cardTexts();
    ASSERT_TRUE(has(lost, "TIME'S UP!"));
    EXPECT_TRUE(has(lost, "STARS") && has(lost, "0"));
    EXPECT_FALSE(has(lost, "3")) << "the total so far is not this level's stars";
}

// A full-screen ad over a level (the fourth interstitial request of the run is a RETRY's, after
// the first is shown and closed; a lost level's video is the other kind) stands it still.
TEST_F(LevelRules, AnInterstitialAfterRetryHoldsTheLevelUntilItCloses) {
    load(2);
    seconds(1.0);  // the first interstitial has loaded
    ASSERT_EQ(script("click onPause\nwait seconds 0.2\nclick closeInterstitial\nwait seconds 2\nclick onPlay\n"
                     "click onPause\nclick onPlay\nclick onPause\nclick clickRetry\nwait seconds 0.5\n"),
              "");
    ASSERT_TRUE(shown("HouseAdInterstitial")) << "over the level started again";
    expectHeldUntilClosed("click closeInterstitial\n");
}

TEST_F(LevelRules, ARewardedVideoHoldsTheLevelUntilItCloses) {
    load(2);
    loseOnTime();
    closeAnyInterstitial();
    ASSERT_EQ(script("click ClickOnVideoAds\nwait seconds 0.2\n"), "");
    ASSERT_TRUE(shown("HouseAdVideo"));
    expectHeldUntilClosed("click closeVideo\n");
    seconds(3.0);
    EXPECT_TRUE(shown("LevelPassed")) << "the video's pass follows its close";
}

}  // namespace
