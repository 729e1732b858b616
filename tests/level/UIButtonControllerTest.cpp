// The in-level controls panel: leaving for the right level select, retry, the settings page and
// its way back, the audio toggles with the siren, and the two announcements it answers.
#include <gtest/gtest.h>

#include "ads/GoogleAdManager.h"
#include "level/UIButtonController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Image.h"
#include "save/PrefKeys.h"
#include "support/LevelFixture.h"

using namespace platform;
using testing_support::LevelFixture;
using testing_support::LevelOptions;

namespace {

// Works on a loaded level with its controls panel. Both level selects are registered as stub
// scenes in the constructor, so that leaving a level has somewhere to go and the active scene's
// name tells which one was chosen.
class ControlsPanel : public LevelFixture {
protected:
    ControlsPanel() {
        for (const char* name : {"Level", "Level_London"})
            engine.scenes().registerScene(name, [](Scene& s) { s.createEntity("LevelSelect"); });
    }
    void loadAt(const std::string& scene) {
        LevelOptions options;
        options.scene = scene;
        loadLevel(options);
    }
    UIButtonController& panel() const { return *rig.controls; }
    AudioSource& siren() const { return *panel().sourceSiren; }
    AudioSource& music() const { return *audioService->getComponent<AudioSource>(); }
    // Reads the sprite's name as the button's state, since the toggles swap pictures.
    static std::string face(const Ref<Button>& button) { return button->getComponent<Image>()->sprite.name; }
    bool standardLayoutShown() const {
        return shown(rig.accelerator) && shown(rig.reverse) && shown(rig.steeringWheel) && shown(rig.brake) &&
               !shown(panel().controlLeft);
    }
    // Each layout has its own brake by its pedals: one brake on screen at a time.
    bool alternativeLayoutShown() const {
        return !shown(rig.accelerator) && !shown(rig.reverse) && !shown(rig.steeringWheel) && !shown(rig.brake) &&
               shown(panel().controlLeft) && shown(rig.brakeLeft);
    }
};

struct LeaveCase {
    const char* scene;
    const char* levelSelect;
    int scrollRect;  // -1: left alone
};

class ControlsPanelLeave : public ControlsPanel, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ControlsPanelLeave, LevelsButtonLoadsTheEnvironmentsLevelSelect) {
    // 7 is a value none of the cases writes, so finding it again proves that the city level left
    // the key alone.
    prefs.setInt(save::kScrollRectLevel, 7);
    loadAt(GetParam().scene);
    ASSERT_TRUE(click("onPause"));
    ASSERT_TRUE(click("GoLevels"));
    // The pause set the time scale to 0. It has to be back at 1 before the next scene loads, or
    // that scene would start frozen.
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(prefs.getInt(save::kScrollRectLevel), GetParam().scrollRect < 0 ? 7 : GetParam().scrollRect);
    // The scene change takes effect with the next frame, so the active name is read only after it.
    runGameFrames(1);
    EXPECT_EQ(Scenes::activeName(), GetParam().levelSelect);
}

// Levels 7 and 10 store 0 and level 15 stores 1, so the key follows the level being left. The city
// has its own select and does not touch it.
INSTANTIATE_TEST_SUITE_P(Levels, ControlsPanelLeave,
                         ::testing::Values(LeaveCase{"parking_lot_level07", "Level", 0},
                                           LeaveCase{"parking_lot_level10", "Level", 0},
                                           LeaveCase{"parking_lot_level15", "Level", 1},
                                           LeaveCase{"parking_lot_level25", "Level_London", -1}));

TEST_F(ControlsPanel, TheHudsLevelsOperationLoadsTheBasicSelectEvenFromTheCity) {
    loadAt("parking_lot_level25");
    hud().onPause();
    // Calls the HUD's own operation, not the panel's GoLevels, which leads from this same level to
    // the city's select. It must end the pause as well.
    hud().ClickOnLevels();
    EXPECT_EQ(Time::timeScale(), 1.f);
    runGameFrames(1);
    EXPECT_EQ(Scenes::activeName(), "Level");
}

TEST_F(ControlsPanel, RetryAppliesTheStoredLayoutAndReloadsTheLevel) {
    loadAt("parking_lot_level04");
    ASSERT_TRUE(standardLayoutShown());
    // Changed while the level is already showing the standard layout, so the new layout can only
    // come from the retry.
    prefs.setInt(save::kSelection, 1);
    ASSERT_TRUE(click("onPause"));
    // Read after the pause, which asks for an interstitial itself; the difference then belongs to
    // the retry alone.
    const int interstitialsBefore = adManager->adCounter;
    ASSERT_TRUE(click("clickRetry"));
    // Checked before any frame runs, so this is still the old level: the layout is applied first
    // and the reload follows.
    EXPECT_TRUE(alternativeLayoutShown());
    EXPECT_EQ(adManager->adCounter, interstitialsBefore + 1);
    EXPECT_EQ(Time::timeScale(), 1.f);
    // The scene's name is the same before and after a retry, so it cannot prove a reload. This
    // reference turns false once the old canvas is destroyed, which does.
    const Ref<Entity> oldCanvas = rig.canvas;
    runGameFrames(1);
    EXPECT_EQ(Scenes::activeName(), "parking_lot_level04");
    EXPECT_FALSE(oldCanvas);
    EXPECT_TRUE(findByName("HUD"));
}

struct NextCase {
    const char* scene;
    const char* next;
};

class ControlsPanelNext : public ControlsPanel, public ::testing::WithParamInterface<NextCase> {};

TEST_P(ControlsPanelNext, APassedLevelsCardGoesOnWithTheTimeLeftShown) {
    engine.scenes().registerScene(GetParam().next, [](Scene& s) { s.createEntity("Next"); });
    loadAt(GetParam().scene);
    // Entering every marker starts the finish check, and 2.5 s let it pass, so the card is opened
    // by a real pass and not by raising its event.
    for (std::size_t i = 0; i < markers.size(); ++i) enterMarker();
    runGameSeconds(2.5);
    ASSERT_TRUE(shown(manager().levelPassed));
    ASSERT_TRUE(shown(hud().nextButtonCleared));
    // With 57 seconds left, for example, the card reads "57 s" with LEFT on the line below.
    EXPECT_EQ(hud().timeLeftText->text, std::to_string(hud().gameOverTime) + " s\nLEFT");
    const int interstitialsBefore = adManager->adCounter;
    ASSERT_TRUE(click("clickNext"));
    EXPECT_EQ(adManager->adCounter, interstitialsBefore + 1) << "the same interstitial request as a retry";
    runGameFrames(1);
    EXPECT_EQ(Scenes::activeName(), GetParam().next);
}

// The basic levels end at 20 and lead on to the city's select, not straight into level 21. Level
// 30 is the last and goes to the basic select.
INSTANTIATE_TEST_SUITE_P(Levels, ControlsPanelNext,
                         ::testing::Values(NextCase{"parking_lot_level05", "parking_lot_level06"},
                                           NextCase{"parking_lot_level19", "parking_lot_level20"},
                                           NextCase{"parking_lot_level20", "Level_London"},
                                           NextCase{"parking_lot_level21", "parking_lot_level22"},
                                           NextCase{"parking_lot_level30", "Level"}));

TEST_F(ControlsPanel, AFailedLevelsCardHasNoWayOn) {
    loadAt("parking_lot_level04");
    // Setting the time to 0 and raising the event by hand gives a time-out without playing the
    // level to its end.
    manager().LevelTime = 0.f;
    CanvasManagerScript::OnTimeOver.raise();
    ASSERT_TRUE(shown(panel().gameoverPage));
    EXPECT_FALSE(shown(hud().nextButtonCleared));
    EXPECT_TRUE(shown(hud().retryButton));
}

TEST_F(ControlsPanel, SettingsReturnToThePageTheyWereOpenedFrom) {
    loadAt("parking_lot_level04");
    ASSERT_TRUE(click("onPause"));
    ASSERT_TRUE(click("clickOnSettings"));
    EXPECT_TRUE(shown(panel().settingsPage));
    EXPECT_FALSE(shown(panel().pausePage));
    // The name of the page that was left is stored in preferences, and the way back reads it. The
    // second half repeats the round trip from the game-over page, so a page left over from the
    // first would be noticed.
    EXPECT_EQ(prefs.getString(save::kActivatePage), "pause");
    // Switches the layout while the settings are open, and it has to be on screen once the page is
    // closed.
    prefs.setInt(save::kSelection, 1);
    ASSERT_TRUE(click("clickOnSettingsBack"));
    EXPECT_TRUE(shown(panel().pausePage));
    EXPECT_FALSE(shown(panel().settingsPage));
    EXPECT_TRUE(alternativeLayoutShown());

    ASSERT_TRUE(click("onPlay"));
    manager().LevelTime = 0.f;
    CanvasManagerScript::OnTimeOver.raise();
    ASSERT_TRUE(shown(panel().gameoverPage));
    ASSERT_TRUE(click("clickOnSettings"));
    EXPECT_EQ(prefs.getString(save::kActivatePage), "gameover");
    EXPECT_FALSE(shown(panel().gameoverPage));
    ASSERT_TRUE(click("clickOnSettingsBack"));
    EXPECT_TRUE(shown(panel().gameoverPage));
    EXPECT_FALSE(shown(panel().pausePage));
}

TEST_F(ControlsPanel, SettingsShowTheStoredFacesAndTheTogglesFlipThem) {
    prefs.setInt(save::kSound, 1);
    prefs.setInt(save::kSelection, 1);
    loadAt("parking_lot_level04");
    ASSERT_TRUE(click("onPause"));
    ASSERT_TRUE(click("clickOnSettings"));
    // A stored 1 means sound off, while the missing music key counts as on. Selection 1 lights the
    // right button and darkens the left.
    EXPECT_EQ(face(panel().sound), panel().sound_off.name);
    EXPECT_EQ(face(panel().music), panel().music_on.name);
    EXPECT_EQ(face(panel().selectLeft), panel().select_off.name);
    EXPECT_EQ(face(panel().selectRight), panel().select_on.name);

    ASSERT_TRUE(click("clickSound"));
    EXPECT_EQ(prefs.getInt(save::kSound), 0);
    EXPECT_EQ(face(panel().sound), panel().sound_on.name);
    ASSERT_TRUE(click("clickSelectLeft"));
    EXPECT_EQ(prefs.getInt(save::kSelection), 0);
    EXPECT_EQ(face(panel().selectLeft), panel().select_on.name);
    EXPECT_EQ(face(panel().selectRight), panel().select_off.name);
    EXPECT_TRUE(shown(rig.acceleratorLeft));  // the layout changes when the page closes
    ASSERT_TRUE(click("clickOnSettingsBack"));
    EXPECT_TRUE(standardLayoutShown());

    // 4 is neither on nor off, and the toggle must leave such a value as it is instead of forcing
    // it to 0 or 1.
    prefs.setInt(save::kSound, 4);
    ASSERT_TRUE(click("clickOnSettings"));
    ASSERT_TRUE(click("clickSound"));
    EXPECT_EQ(prefs.getInt(save::kSound), 4);
}

TEST_F(ControlsPanel, MusicToggleStopsAndRestartsTheSirenWithTheMusic) {
    // Car 3 is the police car, so the siren starts with the level and the toggle has something to
    // stop.
    prefs.setInt(save::kPlayerNumber, 3);
    loadAt("parking_lot_level04");
    runGameFrames(1);
    ASSERT_TRUE(siren().isPlaying());
    ASSERT_TRUE(music().isPlaying());
    ASSERT_TRUE(click("onPause"));
    ASSERT_TRUE(click("clickOnSettings"));
    ASSERT_TRUE(click("clickMusic"));
    // For this key 1 means muted. One press has to silence both the siren and the music, and the
    // next has to start both again.
    EXPECT_EQ(prefs.getInt(save::kMusic), 1);
    EXPECT_FALSE(siren().isPlaying());
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(face(panel().music), panel().music_off.name);
    ASSERT_TRUE(click("clickMusic"));
    EXPECT_EQ(prefs.getInt(save::kMusic), 0);
    EXPECT_TRUE(siren().isPlaying());
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(face(panel().music), panel().music_on.name);
}

TEST_F(ControlsPanel, MusicToggleLeavesTheSirenAloneForOtherCars) {
    loadAt("parking_lot_level04");
    ASSERT_TRUE(click("onPause"));
    ASSERT_TRUE(click("clickOnSettings"));
    ASSERT_TRUE(click("clickMusic"));
    ASSERT_TRUE(click("clickMusic"));
    // The play count also catches a siren that started and stopped again between the two presses,
    // which isPlaying at the end would miss.
    EXPECT_EQ(siren().playCount(), 0u);
}

TEST_F(ControlsPanel, AMutedGameAnnouncesThePoliceCarWithoutASiren) {
    // The mute is stored before loading, so the siren has to be held back at the level's own
    // announcement and not stopped afterwards.
    prefs.setInt(save::kMusic, 1);
    prefs.setInt(save::kPlayerNumber, 3);
    loadAt("parking_lot_level04");
    EXPECT_EQ(siren().playCount(), 0u);
}

TEST_F(ControlsPanel, AReadyVideoPlaysTheOfferAnimationOnlyWhileTheLevelIsLoaded) {
    loadAt("parking_lot_level04");
    Animation& offer = *panel().videoAnimation;
    // The offer animation sits on the HUD's reward button although the panel drives it, so both
    // have to mean the same entity.
    EXPECT_EQ(&offer.entity(), hud().rewardVideoButton.get());
    GoogleAdManager::OnActionVideoLoaded.raise();
    EXPECT_TRUE(offer.isPlaying());
    panel().StopVideoAnimation();
    EXPECT_FALSE(offer.isPlaying());
    // Other objects may listen to this event too, so the test compares counts: leaving the level
    // has to remove exactly one subscriber, the panel.
    const std::size_t listening = GoogleAdManager::OnActionVideoLoaded.subscriberCount();
    panel().GoLevels();
    runGameFrames(1);
    EXPECT_EQ(GoogleAdManager::OnActionVideoLoaded.subscriberCount(), listening - 1);
}

}  // namespace
