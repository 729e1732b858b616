// The level selects as the player meets them: stars handed from a finished level to its button,
// padlocks, the unlock animation played once, and what the level buttons load.
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>
#include "platform/audio/AudioSource.h"

#include "menus/ButtonControllerLevels.h"
#include "platform/core/Lookup.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "save/PrefKeys.h"
#include "shared/BackgroundAudioManager.h"
#include "support/MenuFixture.h"

namespace {

using namespace testing_support;
using save::buttonStarKey;
using save::levelStarKey;
using save::levelUnlockKey;
using save::unlockAnimKey;

// Sets up stored progress, opens a level select and checks which parts of its buttons are visible,
// what was written back and which scene a click leads to. A level's progress is spread over
// separate keys for its stars, its unlocking, its animation and the stars on its button, with one
// shared key for the last result. The screen acts on these keys as it opens, so tests store them
// first. The helpers judge a button by its active child entities, and the London tests reuse them
// with levels 21 to 30.
class LevelSelect : public MenuFixture {
protected:
    platform::Entity* part(int level, const std::string& name) {
        platform::Entity* button = entityNamed("LevelButton" + std::to_string(level));
        // Null stands for a missing button as well as a missing child, so partShown is false in
        // both cases.
        return button ? button->findChild(name) : nullptr;
    }
    bool partShown(int level, const std::string& name) {
        platform::Entity* e = part(level, name);
        return e && e->activeInHierarchy();
    }
    // Visible stars on a level's button.
    int starsShown(int level) {
        int n = 0;
        // Counts the visible stars without checking which ones they are.
        for (const char* s : {"Star01", "Star02", "Star03"}) n += partShown(level, s) ? 1 : 0;
        return n;
    }
    bool looksLocked(int level) {
        // Parts a button doesn't have count as not shown, so one check serves buttons with one
        // digit and with two.
        return partShown(level, "Lock") && !partShown(level, "Num") && !partShown(level, "Num01") &&
               !partShown(level, "Num02");
    }
    bool looksOpen(int level) {
        // Chooses between one digit and two. Levels 10 to 19 leave 10 to 19 after the modulo and
        // 30 leaves 10, while 20 leaves 0 and has to be named. Levels 21 to 29 leave 1 to 9 and
        // use the single "Num", as their buttons carry the position in the London list.
        const bool number = level % 20 >= 10 || level == 20 || level == 30
                                ? partShown(level, "Num01") && partShown(level, "Num02")
                                : partShown(level, "Num");
        return !partShown(level, "Lock") && number;
    }
    bool musicPlaying() {
        auto music = platform::findServiceWithTag<BackgroundAudioManager>("AUDIO");
        return music && music->sourceBackground && music->sourceBackground->isPlaying();
    }
};

TEST_F(LevelSelect, FirstRunShowsOnlyLevelOneOpenAndWritesNothing) {
    open("Level");
    runFrames(200);  // long enough for any stray animation
    for (int level = 2; level <= 20; ++level) EXPECT_TRUE(looksLocked(level)) << level;
    EXPECT_TRUE(partShown(1, "Num"));
    for (int level = 1; level <= 20; ++level) EXPECT_EQ(starsShown(level), 0) << level;
    // No hand-off and no animation: no level key was written (a first run only leaves the
    // menu's own keys).
    for (const auto& [key, value] : prefs.dump()) {
        // rfind with position 0 can match at the very start alone, so this tests for a prefix;
        // "Star" below is searched for anywhere in the key.
        EXPECT_EQ(key.rfind("button", 0), std::string::npos) << key;
        EXPECT_EQ(key.rfind("anim", 0), std::string::npos) << key;
        EXPECT_EQ(key.find("Star"), std::string::npos) << key;
    }
}

TEST_F(LevelSelect, HandsTheLastResultToClearedLevelsOnly) {
    struct Case {
        int levelStarState;
        int star;  // "Star" when the screen opens
        int storedButtonStars;
        int shown;
        int buttonStarsAfter;
        int stateAfter;
    };
    // State 1 means a result is waiting: a "Star" of 1 to 3 is copied to the button's key and the
    // state becomes 2. In the second case Star 1 replaces the stored 3. In states 0 and 2 "Star"
    // is ignored and the button's own value is shown.
    const Case cases[] = {
        {1, 2, 0, 2, 2, 2},                      // just cleared with 2 stars
        {1, 1, 3, 1, 1, 2},                      // cleared again with fewer: the button shows the fewer
        {1, 3, 1, 3, 3, 2}, {1, 7, 2, 0, 2, 2},  // a foreign "Star": nothing shown or written, still handed over
        {1, 0, 0, 0, 0, 2}, {2, 3, 1, 1, 1, 2},  // already handed over: the stored button stars show
        {0, 3, 2, 2, 2, 0},                      // never cleared this run, stars from an earlier hand-off
        {2, 1, 9, 0, 9, 2},                      // a foreign button-star value shows nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.levelStarState << " Star " << c.star << " stored "
                                        << c.storedButtonStars);
        // All three keys are set again for each case, because opening the screen changes them.
        store(levelStarKey(6), c.levelStarState);
        store(save::kStar, c.star);
        store(buttonStarKey(6), c.storedButtonStars);
        open("Level");
        EXPECT_EQ(starsShown(6), c.shown);
        EXPECT_EQ(prefs.getInt(buttonStarKey(6)), c.buttonStarsAfter);
        EXPECT_EQ(prefs.getInt(levelStarKey(6)), c.stateAfter);
        // The hand-off has to be saved by the screen itself, not left pending.
        EXPECT_EQ(prefs.unsavedCount(), 0u);
    }
}

TEST_F(LevelSelect, ALevelJustUnlockedAnimatesOnceThenStaysOpen) {
    // Level 6 passed for the first time with 2 stars.
    store(levelStarKey(6), 1);
    store(save::kStar, 2);
    store(levelUnlockKey(7), 1);
    // A value of 1 marks the animation as due. Opening the screen replaces it with the button's
    // position, which is what keeps it from playing again.
    store(unlockAnimKey(7), 1);
    open("Level");
    EXPECT_EQ(prefs.getInt(unlockAnimKey(7)), 7) << "the position is stored as the animation starts";
    EXPECT_TRUE(looksLocked(7));
    EXPECT_FALSE(partShown(7, "UnlockShine"));

    // The checks fall at 0.9, 1.1 and 2.1 seconds, just around the two steps of the animation: the
    // padlock gives way to the shine after one second, and the shine to the number after two.
    runSeconds(0.9);
    EXPECT_TRUE(looksLocked(7)) << "the padlock stays for the first second";
    runSeconds(0.2);
    EXPECT_FALSE(partShown(7, "Lock"));
    EXPECT_TRUE(partShown(7, "UnlockShine"));
    EXPECT_FALSE(partShown(7, "Num"));
    runSeconds(1.0);
    EXPECT_FALSE(partShown(7, "UnlockShine"));
    EXPECT_TRUE(looksOpen(7));
    EXPECT_EQ(starsShown(6), 2);

    // The second visit shows the same buttons at once, with no animation.
    open("Level");
    EXPECT_TRUE(looksOpen(7));
    EXPECT_EQ(starsShown(6), 2);
    // A replay would be showing its shine at 1.5 seconds, between the first and the second step.
    runSeconds(1.5);
    EXPECT_FALSE(partShown(7, "UnlockShine"));
    EXPECT_TRUE(looksOpen(7));
    EXPECT_EQ(prefs.getInt(unlockAnimKey(7)), 7);
}

TEST_F(LevelSelect, TwoDigitLevelsAnimateBothDigitsAndLevelTenIsLogged) {
    store(levelUnlockKey(10), 1);
    store(unlockAnimKey(10), 1);
    store(levelUnlockKey(11), 1);
    // Level 11 already holds its own position, so it opens at once, while level 10 with its 1
    // still has to animate.
    store(unlockAnimKey(11), 11);
    open("Level");
    // The logged number is the value found on opening, before 10 is stored over it; the second
    // visit therefore logs 10.
    EXPECT_TRUE(logs.contains("anim number..........1"));
    EXPECT_TRUE(logs.contains("Coroutine called...."));
    EXPECT_TRUE(looksOpen(11));
    runSeconds(2.1);
    EXPECT_TRUE(looksOpen(10));
    EXPECT_EQ(prefs.getInt(unlockAnimKey(10)), 10);

    // Without this the line from the first visit would still be there and fail the last check.
    logs.clear();
    open("Level");
    EXPECT_TRUE(logs.contains("anim number..........10"));
    EXPECT_FALSE(logs.contains("Coroutine called...."));
}

TEST_F(LevelSelect, OpenLevelsLoadAndLockedOnesOnlyStopTheMusic) {
    store(levelUnlockKey(2), 1);
    struct Case {
        const char* operation;
        const char* expectedScene;
    };
    // Level 1 opens with no stored key and level 2 by the one above. Levels 7 and 20 are locked,
    // so the scene stays "Level".
    for (const Case c : {Case{"playLevelOne", "parking_lot_level01"}, Case{"playLevelTwo", "parking_lot_level02"},
                         Case{"playLevelSeven", "Level"}, Case{"playLevelTwenty", "Level"}}) {
        SCOPED_TRACE(c.operation);
        open("Level");
        runFrames(1);  // the music object starts with the first frame
        // The music is started on purpose, so that silence after the click is the click's doing.
        platform::findServiceWithTag<BackgroundAudioManager>("AUDIO")->PlayBack();
        platform::Time::setTimeScale(0.f);
        ASSERT_TRUE(clickOperation(c.operation));
        EXPECT_EQ(afterFrame(), c.expectedScene);
        EXPECT_FALSE(musicPlaying());
        if (std::string(c.expectedScene) != "Level") {
            EXPECT_EQ(platform::Time::timeScale(), 1.f);
        }
        // A locked level isn't expected to restore the time scale, so the test does it; otherwise
        // the next case would begin with time stopped.
        platform::Time::setTimeScale(1.f);
    }
}

TEST_F(LevelSelect, EnterPlaysTheNewestOpenLevelOfThePageShown) {
    // Keys start on it, so a returning player goes on with one key.
    auto& input = engine.addSystem<platform::InputSystem>();
    struct Case {
        int openTo;  // levels 2 to this one are open
        int page;    // "scrollRectLevel"
        const char* played;
    };
    // The cases must keep openTo from falling, since unlocked levels stay stored from one case to
    // the next. With 14 levels open, page 0 ends at level 10, so Enter plays that one; page 1
    // reaches 14.
    for (const Case c : {Case{1, 0, "parking_lot_level01"}, Case{4, 0, "parking_lot_level04"},
                         Case{14, 0, "parking_lot_level10"},  // the newest of the page shown
                         Case{14, 1, "parking_lot_level14"}}) {
        SCOPED_TRACE(c.played);
        for (int n = 2; n <= c.openTo; ++n) {
            store(levelUnlockKey(n), 1);
            // 0 means no animation is due, so the levels count as open straight away.
            store(unlockAnimKey(n), 0);
        }
        store(save::kScrollRectLevel, c.page);
        open("Level");
        runSeconds(1.0);  // the list slides to its page
        // The events go straight to the input system, not through the SDL queue. Down and up both
        // arrive before the next frame, so a press this short must still count.
        SDL_Event e{};
        e.key.keysym.sym = SDLK_RETURN;
        e.type = SDL_KEYDOWN;
        input.handle(e);
        e.type = SDL_KEYUP;
        input.handle(e);
        EXPECT_EQ(afterFrame(), c.played);
    }
}

TEST_F(LevelSelect, HandlersDecideOnTheCopiesTakenAtStart) {
    open("Level");
    // The screen read its keys when it opened. The click on level 3 goes by that copy and stays on
    // the page, though the store now says unlocked.
    store(levelUnlockKey(3), 1);  // unlocked behind the open screen's back
    ASSERT_TRUE(clickOperation("playLevelThree"));
    EXPECT_EQ(afterFrame(), "Level");
}

TEST_F(LevelSelect, WithoutTheMusicObjectTheButtonsAreStillSetUp) {
    store(levelUnlockKey(2), 1);
    // A waiting result is included to show that the hand-off also runs when there is no music
    // object to find.
    store(levelStarKey(1), 1);
    store(save::kStar, 3);
    open("Level", /*withServices=*/false);
    EXPECT_TRUE(looksOpen(2));
    EXPECT_TRUE(looksLocked(3));
    EXPECT_EQ(starsShown(1), 3);
    ASSERT_TRUE(clickOperation("playLevelTwo"));
    EXPECT_EQ(afterFrame(), "parking_lot_level02");
}

TEST_F(LevelSelect, HeadersShowTheEnvironmentTotals) {
    store(save::kScoreBasic, 17);
    store(save::kScoreLondon, 4);
    // The two totals differ, so a screen reading the other environment's key would fail.
    for (const auto& [scene, shown] : {std::pair{"Level", "17/60"}, std::pair{"Level_London", "4/30"}}) {
        open(scene);
        EXPECT_EQ(entityNamed("Total")->getComponent<platform::Text>()->text, shown) << scene;
    }
}

TEST_F(LevelSelect, BackGoesToTheEnvironmentSelect) {
    open("Level");
    platform::Time::setTimeScale(0.f);
    ASSERT_TRUE(clickOperation("GoBack"));
    EXPECT_EQ(afterFrame(), "Environment");
    EXPECT_EQ(platform::Time::timeScale(), 1.f);
}

// Adds nothing to the base class; it gives the London tests a suite name of their own and runs
// them with the same helpers.
class LondonLevelSelect : public LevelSelect {};

TEST_F(LondonLevelSelect, FirstRunOpensOnlyLevelTwentyOne) {
    open("Level_London");
    EXPECT_TRUE(partShown(21, "Num"));
    // Asks for the child itself, not its visibility: the button of level 21 has no padlock at all.
    EXPECT_FALSE(part(21, "Lock"));
    for (int level = 22; level <= 30; ++level) EXPECT_TRUE(looksLocked(level)) << level;
    ASSERT_TRUE(clickOperation("playLevelTwentyOne"));
    EXPECT_EQ(afterFrame(), "parking_lot_level21");
}

TEST_F(LondonLevelSelect, UnlockAnimationsStoreThePositionInTheLondonList) {
    for (int level = 22; level <= 30; ++level) {
        store(levelUnlockKey(level), 1);
        store(unlockAnimKey(level), 1);
    }
    store(levelStarKey(25), 1);
    store(save::kStar, 3);
    open("Level_London");
    // The stored position counts from level 21 as 1, so level 22 stores 2 and level 30 stores 10.
    for (int level = 22; level <= 30; ++level) EXPECT_EQ(prefs.getInt(unlockAnimKey(level)), level - 20) << level;
    EXPECT_EQ(prefs.getInt(buttonStarKey(25)), 3);
    EXPECT_EQ(prefs.getInt(levelStarKey(25)), 2);
    EXPECT_EQ(starsShown(25), 3);
    // The nine animations run side by side, so the time one takes is enough for all of them.
    runSeconds(2.1);
    for (int level = 22; level <= 30; ++level) EXPECT_TRUE(looksOpen(level)) << level;
    // The log line that the first list writes for level 10 has no counterpart here.
    EXPECT_FALSE(logs.contains("anim number"));
    ASSERT_TRUE(clickOperation("playLevelThirty"));
    EXPECT_EQ(afterFrame(), "parking_lot_level30");
}

TEST_F(LondonLevelSelect, BackGoesToTheEnvironmentSelect) {
    open("Level_London");
    ASSERT_TRUE(clickOperation("GoBack"));
    EXPECT_EQ(afterFrame(), "Environment");
}

}  // namespace
