// The main menu: rating prompt timing and counting, settings page, toggles and selectors, and
// the background music object they drive.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/Lookup.h"
#include "platform/ui/Image.h"
#include "save/PrefKeys.h"
#include "shared/BackgroundAudioManager.h"
#include "support/MenuFixture.h"

namespace {

using namespace testing_support;

// Opens the main menu with chosen stored settings, presses its buttons by operation name and
// checks the visible pages, the sprites, the written keys and whether the music plays. The stored
// keys link the parts: the rating counter decides whether the prompt appears, and the sound, music
// and layout keys decide the sprites. openMenu can be called repeatedly in one test, which starts
// the scene again on whatever is stored by then.
class MainMenu : public MenuFixture {
protected:
    // Every main-menu test except the first-visit ones starts after the instructor choice.
    void openMenu() {
        store(save::kToggleButtons, 1);
        open("SplashScene");
        // The music object starts with the first frame, so tests can ask about the music right
        // after this.
        runFrames(1);
    }
    std::string spriteOf(const std::string& entity) {
        platform::Entity* e = entityNamed(entity);
        auto* image = e ? e->getComponent<platform::Image>() : nullptr;
        // An empty name stands for a missing entity or image and matches none of the expected
        // sprites.
        return image ? image->sprite.name : "";
    }
    bool musicPlaying() {
        auto music = platform::findServiceWithTag<BackgroundAudioManager>("AUDIO");
        // Without a music object or its source the answer is false, the same as for silence.
        return music && music->sourceBackground && music->sourceBackground->isPlaying();
    }
};

TEST_F(MainMenu, RatingPromptShowsTwoSecondsAfterOpeningAtEveryMultipleOfFive) {
    struct Case {
        int counter;
        bool prompt;
    };
    // 0 and -5 are multiples of five too but give no prompt; the counter has to be positive.
    for (const Case c : {Case{0, false}, Case{3, false}, Case{4, false}, Case{5, true}, Case{6, false}, Case{10, true},
                         Case{15, true}, Case{-5, false}}) {
        SCOPED_TRACE(c.counter);
        store(save::kRatingCounter, c.counter);
        openMenu();
        // 1.9 and 2.1 seconds lie on either side of the two-second delay, so a prompt that came
        // early would be caught as well.
        runSeconds(1.9);
        EXPECT_FALSE(shown("RatingsPage"));
        runSeconds(0.2);
        EXPECT_EQ(shown("RatingsPage"), c.prompt);
    }
}

TEST_F(MainMenu, OnlyPlayClosingAndRatingCountTowardsTheNextPrompt) {
    store(save::kRatingCounter, 5);
    openMenu();
    runSeconds(2.1);
    ASSERT_TRUE(shown("RatingsPage"));
    ASSERT_TRUE(clickOperation("RatingsBack"));
    EXPECT_FALSE(shown("RatingsPage"));
    // Closing the prompt takes the counter from 5 to 6. The visits to settings and garage that
    // follow leave it at 6, and Play makes it 7.
    EXPECT_EQ(prefs.getInt(save::kRatingCounter), 6);

    ASSERT_TRUE(clickOperation("clickOnSettings"));
    ASSERT_TRUE(clickOperation("clickOnSettingsBack"));
    ASSERT_TRUE(clickOperation("clickOnGarage"));
    EXPECT_EQ(afterFrame(), "Garage");
    EXPECT_EQ(prefs.getInt(save::kRatingCounter), 6);

    // The garage has replaced the menu scene, so the menu is opened again before Play can be
    // clicked.
    openMenu();
    ASSERT_TRUE(clickOperation("clickOnPlay"));
    EXPECT_EQ(afterFrame(), "Environment");
    EXPECT_EQ(prefs.getInt(save::kRatingCounter), 7);
    EXPECT_EQ(prefs.unsavedCount(), 0u);
}

TEST_F(MainMenu, QuitEndsTheRunButWaitsWithTheOtherButtonsOnTheFirstVisit) {
    // Opened directly, not through openMenu, so the key for the instructor choice is still unset.
    open("SplashScene");
    runFrames(1);
    EXPECT_FALSE(shown("QuitButton")) << "while the instructor choice is due, nothing to press by mistake";
    openMenu();
    ASSERT_TRUE(shown("QuitButton"));
    EXPECT_FALSE(engine.quitRequested());
    ASSERT_TRUE(clickOperation("clickOnQuit"));
    // Quitting just raises a request on the engine, which is why the test can go on and read it.
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MainMenu, RatingWithNoStoreAddressOpensNothingButCountsAndCloses) {
    store(save::kRatingCounter, 10);
    openMenu();
    runSeconds(2.1);
    ASSERT_TRUE(clickOperation("clickOnRateUs"));
    EXPECT_FALSE(shown("RatingsPage"));
    EXPECT_EQ(prefs.getInt(save::kRatingCounter), 11);
    EXPECT_TRUE(logs.contains("no web address configured"));
}

TEST_F(MainMenu, SettingsPageShowsTheStoredSettings) {
    struct Case {
        int sound, music, selection;
        const char* soundSprite;
        const char* musicSprite;
        const char* left;
        const char* right;
    };
    // For sound and music 0 means on and 1 means off, and other values look like on. The chosen
    // layout side has the "button" sprite and the other one "panel_outline": selection 0 is left,
    // 1 is right.
    const Case cases[] = {
        {0, 0, 0, "icon_sound", "icon_music", "button", "panel_outline"},
        {1, 1, 1, "icon_sound_off", "icon_music_off", "panel_outline", "button"},
        {2, 5, 7, "icon_sound", "icon_music", "button", "panel_outline"},  // selectors as the scene has them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        store(save::kSound, c.sound);
        store(save::kMusic, c.music);
        store(save::kSelection, c.selection);
        // The keys are stored before the scene is opened again, so each case shows a freshly
        // loaded menu.
        openMenu();
        ASSERT_TRUE(clickOperation("clickOnSettings"));
        EXPECT_TRUE(shown("SettingsPage"));
        EXPECT_FALSE(shown("SplashPage"));
        EXPECT_EQ(spriteOf("SoundToggle"), c.soundSprite);
        EXPECT_EQ(spriteOf("MusicToggle"), c.musicSprite);
        EXPECT_EQ(spriteOf("SelectLeft"), c.left);
        EXPECT_EQ(spriteOf("SelectRight"), c.right);
        ASSERT_TRUE(clickOperation("clickOnSettingsBack"));
        EXPECT_FALSE(shown("SettingsPage"));
        EXPECT_TRUE(shown("SplashPage"));
    }
}

TEST_F(MainMenu, MusicToggleStopsAndRestartsTheMusicAndIgnoresForeignValues) {
    openMenu();
    ASSERT_TRUE(musicPlaying()) << "a first start plays the music";
    ASSERT_TRUE(clickOperation("clickOnSettings"));
    ASSERT_TRUE(clickOperation("clickMusic"));
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(prefs.getInt(save::kMusic), 1);
    EXPECT_EQ(spriteOf("MusicToggle"), "icon_music_off");
    ASSERT_TRUE(clickOperation("clickMusic"));
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(prefs.getInt(save::kMusic), 0);
    EXPECT_EQ(spriteOf("MusicToggle"), "icon_music");

    // The value is changed while the page is open. The click goes by what is stored at that
    // moment, finds neither 0 nor 1, and leaves the key, the sprite and the music as they are.
    store(save::kMusic, 2);
    ASSERT_TRUE(clickOperation("clickMusic"));
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(prefs.getInt(save::kMusic), 2);
    EXPECT_EQ(spriteOf("MusicToggle"), "icon_music");
}

TEST_F(MainMenu, SoundToggleAndLayoutSelectorsWriteTheirKeys) {
    openMenu();
    ASSERT_TRUE(clickOperation("clickOnSettings"));
    ASSERT_TRUE(clickOperation("clickSound"));
    EXPECT_EQ(prefs.getInt(save::kSound), 1);
    EXPECT_EQ(spriteOf("SoundToggle"), "icon_sound_off");
    ASSERT_TRUE(clickOperation("clickSound"));
    EXPECT_EQ(prefs.getInt(save::kSound), 0);
    EXPECT_EQ(spriteOf("SoundToggle"), "icon_sound");
    // As with the music, a value other than 0 or 1 isn't toggled, so the 3 stays.
    store(save::kSound, 3);
    ASSERT_TRUE(clickOperation("clickSound"));
    EXPECT_EQ(prefs.getInt(save::kSound), 3);

    // The selectors write a fixed value, 1 for right and 0 for left, and both sprites change
    // together so that one side is marked.
    ASSERT_TRUE(clickOperation("clickSelectRight"));
    EXPECT_EQ(prefs.getInt(save::kSelection), 1);
    EXPECT_EQ(spriteOf("SelectRight"), "button");
    EXPECT_EQ(spriteOf("SelectLeft"), "panel_outline");
    ASSERT_TRUE(clickOperation("clickSelectLeft"));
    EXPECT_EQ(prefs.getInt(save::kSelection), 0);
    EXPECT_EQ(spriteOf("SelectLeft"), "button");
    EXPECT_EQ(prefs.unsavedCount(), 0u);
}

TEST_F(MainMenu, MutedMusicStaysSilentInLaterScenesAndRuns) {
    store(save::kMusic, 1);
    openMenu();
    EXPECT_FALSE(musicPlaying());
    ASSERT_TRUE(clickOperation("clickOnPlay"));
    EXPECT_EQ(afterFrame(), "Environment");
    // Ten frames give the next scene time to start the music, should it ignore the stored mute.
    runFrames(10);
    EXPECT_FALSE(musicPlaying());
}

TEST_F(MainMenu, WithoutTheMusicObjectTheMenuStillWorks) {
    store(save::kToggleButtons, 1);
    store(save::kRatingCounter, 5);
    open("SplashScene", /*withServices=*/false);
    runSeconds(2.1);
    EXPECT_TRUE(shown("RatingsPage"));
    ASSERT_TRUE(clickOperation("clickOnSettings"));
    ASSERT_TRUE(clickOperation("clickMusic"));
    // The setting is written even though there is no music to stop, so the choice isn't lost.
    EXPECT_EQ(prefs.getInt(save::kMusic), 1);
}

TEST_F(MainMenu, MenuFadesInFromBlackAndThenHidesTheOverlay) {
    openMenu();
    EXPECT_TRUE(shown("FadeOverlay"));
    // Three seconds is an upper limit for the fade, not its exact length.
    runSeconds(3.0);
    EXPECT_FALSE(shown("FadeOverlay"));
}

}  // namespace
