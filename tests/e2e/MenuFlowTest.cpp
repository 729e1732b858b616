// A first run through the real scenes of the headless game, from an empty data directory:
// start-up, instructor choice and intro, garage (paint, select), environment, level select,
// level 1 and back to the list, checking the stored keys and the screens shown at each step,
// and that the keys are on disk.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Lookup.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "save/PrefKeys.h"
#include "scenes/SceneCatalog.h"
#include "shared/BackgroundAudioManager.h"
#include "support/SceneQueries.h"
#include "support/TestSupport.h"

namespace {

using testing_support::clickOperation;
using testing_support::entityNamed;
using testing_support::shown;

class MenuFlow : public ::testing::Test {
protected:
    MenuFlow() : app(testing_support::headlessGame(dir.path())) {}
    ~MenuFlow() override { app.reset(); }

    const std::string& scene() { return app->engine().scenes().activeName(); }
    int pref(const std::string& key) { return platform::Prefs::getInt(key, -1); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app->step());
    }
    void seconds(double s) { frames(int(s * 60.0 + 0.5)); }
    // Runs frames until `done` holds, at most `limit` frames; false when it never did.
    bool until(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit && !done(); ++i)
            if (!app->step()) return false;
        return done();
    }
    // Presses a button as the automation's "click" does, then lets the frame (and a load) run.
    void click(const std::string& operation) {
        ASSERT_TRUE(clickOperation(operation)) << "no active button for " << operation << " in " << scene();
        frames(1);
    }
    bool musicPlaying() {
        auto music = platform::findServiceWithTag<BackgroundAudioManager>("AUDIO");
        return music && music->sourceBackground && music->sourceBackground->isPlaying();
    }
    std::string textOf(const std::string& name) {
        platform::Entity* e = entityNamed(name);
        return e && e->getComponent<platform::Text>() ? e->getComponent<platform::Text>()->text : "?";
    }

    testing_support::TempDir dir;
    std::unique_ptr<platform::App> app;
};

TEST_F(MenuFlow, FirstRunFromStartupThroughLevelOneAndBack) {
    app->engine().loadScene("Startup");
    EXPECT_EQ(platform::findAllWithTag("AUDIO").size(), 1u);
    EXPECT_EQ(platform::findAllWithTag("ADS").size(), 1u);
    ASSERT_TRUE(until([&] { return scene() == "SplashScene"; }));

    // First visit of the main menu: its buttons wait behind the instructor choice.
    EXPECT_EQ(pref(save::kToggleButtons), 1);
    EXPECT_FALSE(shown("PlayButton"));
    EXPECT_FALSE(shown("RatingsPage"));
    ASSERT_TRUE(until([&] { return shown("CharSelectionPage"); }, 6 * 60));
    click("SelectAnna");
    EXPECT_EQ(scene(), "CharIntro");
    EXPECT_EQ(pref(save::kCharSelected), 3);
    EXPECT_TRUE(shown("imgAnna"));
    EXPECT_FALSE(shown("imgMartha"));
    EXPECT_NE(textOf("TextBox").find("I'M ANNA"), std::string::npos);
    click("Continue");

    // Back on the menu: buttons shown, no choice page, music playing, traffic in the street.
    EXPECT_EQ(scene(), "SplashScene");
    const platform::Vec3 carStart = entityNamed("MenuCar_hatchback")->transform().position();
    const platform::Vec3 otherStart = entityNamed("MenuCar_saloon")->transform().position();
    seconds(6.0);
    EXPECT_GT(glm::length(entityNamed("MenuCar_hatchback")->transform().position() - carStart), 5.f);
    EXPECT_GT(glm::length(entityNamed("MenuCar_saloon")->transform().position() - otherStart), 5.f);
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(shown("PlayButton"));
    EXPECT_TRUE(shown("GarageButton"));
    EXPECT_FALSE(shown("CharSelectionPage"));
    EXPECT_FALSE(shown("RatingsPage"));

    // Garage: paint the free car and choose it; the fade-out returns to the menu.
    click("clickOnGarage");
    EXPECT_EQ(scene(), "Garage");
    seconds(1.0);
    EXPECT_EQ(textOf("ScoreBoard"), "0");
    click("ClickRightArrow");
    click("MustankRedButtonClick");  // locked: refused
    EXPECT_EQ(pref(save::kRed), -1);
    click("ClickLeftArrow");
    click("BettlesBlueButtonClick");
    EXPECT_EQ(platform::Prefs::getString(save::kPlayerColor), "bettlesBlue");
    EXPECT_EQ(pref(save::kRed), 0);
    EXPECT_EQ(pref(save::kGreen), 43);
    EXPECT_EQ(pref(save::kBlue), 144);
    click("SelectBettles");
    EXPECT_EQ(pref(save::kPlayerNumber), 0);
    EXPECT_EQ(scene(), "Garage") << "the fade-out takes a second";
    click("skipVideo");  // the video the choice brings holds the game while it is up
    ASSERT_TRUE(until([&] { return scene() == "SplashScene"; }, 90));
    EXPECT_EQ(pref(save::kRatingCounter), -1) << "the garage does not count towards the rating prompt";

    // Play: the environment select with empty totals.
    click("clickOnPlay");
    EXPECT_EQ(scene(), "Environment");
    EXPECT_EQ(pref(save::kRatingCounter), 1);
    EXPECT_EQ(textOf("textBasic"), "0/60");
    EXPECT_EQ(textOf("textLondon"), "0/30");

    // The basic level select opens on its first page with only level 1 open.
    click("EnterBasic");
    EXPECT_EQ(scene(), "Level");
    EXPECT_TRUE(shown("RightArrow"));
    EXPECT_FALSE(shown("LeftArrow"));
    EXPECT_FALSE(entityNamed("LevelButton1")->findChild("Lock"));
    EXPECT_TRUE(entityNamed("LevelButton2")->findChild("Lock")->activeInHierarchy());
    click("playLevelTwo");  // locked: stays
    EXPECT_EQ(scene(), "Level");

    // Level 1 and back to the list through the pause page.
    click("playLevelOne");
    ASSERT_EQ(scene(), save::levelSceneName(1));
    EXPECT_FALSE(musicPlaying()) << "a level button stops the menu music";
    seconds(1.0);
    EXPECT_EQ(pref(save::kShowChar), 1);
    click("onPause");
    click("GoLevels");
    EXPECT_EQ(scene(), "Level");
    EXPECT_EQ(pref(save::kScrollRectLevel), 0);
    EXPECT_EQ(platform::Time::timeScale(), 1.f);
    EXPECT_FALSE(shown("LeftArrow")) << "back on the first half";
    EXPECT_FALSE(entityNamed("LevelButton1")->findChild("Star01")->activeInHierarchy());
    EXPECT_TRUE(entityNamed("LevelButton2")->findChild("Lock")->activeInHierarchy());

    // Everything the walk stored is on disk.
    const std::map<std::string, std::string, std::less<>> expected = {
        {save::kToggleButtons, "1"}, {save::kCharSelected, "3"}, {save::kPlayerColor, "bettlesBlue"},
        {save::kRed, "0"},           {save::kGreen, "43"},       {save::kBlue, "144"},
        {save::kPlayerNumber, "0"},  {save::kRatingCounter, "1"}};
    platform::PreferenceStore reopened(std::filesystem::path(dir.path()) / "prefs.db");
    for (const auto& [key, value] : expected) {
        const auto dump = reopened.dump();
        const auto it = dump.find(key);
        ASSERT_NE(it, dump.end()) << key;
        EXPECT_EQ(it->second, value) << key;
    }
}

}  // namespace
