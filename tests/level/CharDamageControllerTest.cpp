// Instructor prompts: the chosen instructor's panel shows from 0.5 s to 3.5 s after a bump, only
// while a level runs, and a burst of bumps does not stretch it.
#include <gtest/gtest.h>

#include "level/CanvasManagerScript.h"
#include "level/CharDamageController.h"
#include "save/PrefKeys.h"
#include "support/LevelFixture.h"
#include "vehicle/CarCollisionControllerScript.h"

using namespace platform;
using testing_support::LevelFixture;
using testing_support::LevelOptions;

namespace {

// Raises bumps by hand and reads the four instructor panels. The references into the rig are
// usable once loadLevel() has run.
class Prompts : public LevelFixture {
protected:
    CharDamageController& damage() const { return *rig.damage; }
    // The order Martha, Fridge, Anna, Chrish is what CharacterCase::panel indexes, so the two must
    // change together.
    std::array<bool, 4> visible() const {
        return {shown(damage().promptMartha), shown(damage().promptFridge), shown(damage().promptAnna),
                shown(damage().promptChrish)};
    }
    // Raises the collision event directly, so no car has to be driven into anything.
    static void bump() { CarCollisionControllerScript::collisionStarted("parked_car"); }
};

struct CharacterCase {
    // The stored choice counts from 1 while panel counts from 0: selected 2 expects panel 1.
    int selected;
    int panel;  // -1: none
};

class PromptCharacter : public Prompts, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(PromptCharacter, ShowsTheChosenInstructorsPanelOnly) {
    prefs.setInt(save::kCharSelected, GetParam().selected);
    loadLevel();
    bump();
    // One second lies well inside the time the panel is visible, from 0.5 to 3.5 s.
    runGameSeconds(1.0);
    std::array<bool, 4> expected{};
    if (GetParam().panel >= 0) expected[std::size_t(GetParam().panel)] = true;
    EXPECT_EQ(visible(), expected);
}

// 0 and 5 are the values just outside the valid 1 to 4, and they must show no panel at all.
INSTANTIATE_TEST_SUITE_P(Instructors, PromptCharacter,
                         ::testing::Values(CharacterCase{1, 0}, CharacterCase{2, 1}, CharacterCase{3, 2},
                                           CharacterCase{4, 3}, CharacterCase{0, -1}, CharacterCase{5, -1}));

TEST_F(Prompts, StartsHiddenWithTheWarningText) {
    prefs.setInt(save::kCharSelected, 2);
    loadLevel();
    EXPECT_EQ(visible(), (std::array<bool, 4>{}));
    for (const auto& text : {damage().textMartha, damage().textFridge, damage().textAnna, damage().textChrish})
        EXPECT_EQ(text->text, "Watch out! \n That causes \n damage to the car.");
}

TEST_F(Prompts, ABurstShowsThePanelFromHalfASecondToThreeAndAHalfAfterTheFirstBump) {
    prefs.setInt(save::kCharSelected, 2);
    loadLevel();
    bump();
    runGameSeconds(0.48);
    EXPECT_FALSE(shown(damage().promptFridge));
    runGameSeconds(0.52);  // 1.0 s
    EXPECT_TRUE(shown(damage().promptFridge));
    // This bump comes at 1.0 s. If it restarted the timing, the panel would stay until 4.5 s and
    // the check at 3.52 s would fail.
    bump();
    runGameSeconds(2.48);  // 3.48 s
    EXPECT_TRUE(shown(damage().promptFridge));
    runGameSeconds(0.04);  // 3.52 s
    EXPECT_FALSE(shown(damage().promptFridge));
    runGameSeconds(2.0);  // the second bump's show step has passed; its hide hides nothing
    EXPECT_FALSE(shown(damage().promptFridge));
}

TEST_F(Prompts, PauseHoldsThePrompt) {
    prefs.setInt(save::kCharSelected, 1);
    loadLevel();
    bump();
    runGameSeconds(1.0);
    ASSERT_TRUE(click("onPause"));
    // Ten seconds is far more than the 2.5 s the panel had left, so it can still be visible only
    // if its timer stands still.
    runGameSeconds(10.0);
    EXPECT_TRUE(shown(damage().promptMartha));
}

TEST_F(Prompts, NothingAfterTheLevelHasEnded) {
    prefs.setInt(save::kCharSelected, 3);
    LevelOptions options;
    // With a single marker, entering it finishes the level.
    options.markers = 1;
    loadLevel(options);
    enterMarker();
    runGameSeconds(2.0);
    // The finish has to have cleared this flag first, or the check below would not be about an
    // ended level.
    ASSERT_EQ(prefs.getInt(save::kShowChar), 0);
    bump();
    runGameSeconds(1.0);
    EXPECT_FALSE(shown(damage().promptAnna));
}

TEST_F(Prompts, TheInstructorIsReadOnlyWhenTheLevelLoads) {
    prefs.setInt(save::kCharSelected, 0);
    loadLevel();
    // Changed after loading: a controller that read the choice at the bump would show Chrish's
    // panel.
    prefs.setInt(save::kCharSelected, 4);
    bump();
    runGameSeconds(1.0);
    EXPECT_EQ(visible(), (std::array<bool, 4>{}));
}

}  // namespace
