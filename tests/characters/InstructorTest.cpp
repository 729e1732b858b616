// The instructor choice on the first main-menu visit and the introduction it leads to.
#include <gtest/gtest.h>

#include "characters/Instructors.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/PrefKeys.h"
#include "support/MenuFixture.h"

namespace {

using namespace testing_support;

// Plays the instructor choice through the menu scenes and checks what is stored and shown.
// kToggleButtons marks the first visit and kCharSelected holds the choice, which CharIntro reads
// to pick the portrait and text. Both preferences outlive a scene change, so a test that needs a
// first visit again has to reset the first one before it opens SplashScene.
class Instructors : public MenuFixture {
protected:
    bool menuButtonsShown() { return shown("PlayButton") && shown("GarageButton") && shown("SettingsButton"); }
    // Not the negation of menuButtonsShown: with only some of the buttons visible, both return
    // false.
    bool menuButtonsHidden() { return !shown("PlayButton") && !shown("GarageButton") && !shown("SettingsButton"); }
    std::string introText() {
        platform::Entity* e = entityNamed("TextBox");
        // A missing text box gives an empty string, so the check for non-empty text fails in that
        // case too.
        return e ? e->getComponent<platform::Text>()->text : "";
    }
    int portraitsShown() {
        int n = 0;
        for (const char* name : characters::kInstructorNames) n += shown(std::string("img") + name) ? 1 : 0;
        return n;
    }
};

TEST_F(Instructors, FirstVisitHidesTheMenuAndOffersTheChoiceAfterFiveSeconds) {
    open("SplashScene");
    EXPECT_EQ(prefs.getInt(save::kToggleButtons), 1) << "stored at once, before any choice";
    EXPECT_EQ(prefs.unsavedCount(), 0u);
    EXPECT_TRUE(menuButtonsHidden());
    // 4.9 s and then 0.2 s more bracket the five-second delay from both sides.
    runSeconds(4.9);
    EXPECT_FALSE(shown("CharSelectionPage"));
    runSeconds(0.2);
    EXPECT_TRUE(shown("CharSelectionPage"));
    EXPECT_TRUE(menuButtonsHidden());
    EXPECT_EQ(prefs.getInt(save::kCharSelected), 0);
}

TEST_F(Instructors, LaterVisitsShowTheMenuWhetherOrNotOneWasChosen) {
    open("SplashScene");  // the first visit, left without choosing
    runSeconds(1.0);
    open("SplashScene");
    EXPECT_TRUE(menuButtonsShown());
    // Past the five seconds after which a first visit would open the page.
    runSeconds(6.0);
    EXPECT_FALSE(shown("CharSelectionPage"));
    EXPECT_EQ(prefs.getInt(save::kCharSelected), 0);
}

TEST_F(Instructors, EachChoiceIsStoredAndIntroducesThatInstructor) {
    struct Case {
        const char* operation;
        int value;
        const char* portrait;
        const char* name;
    };
    for (const Case c : {Case{"SelectMartha", 1, "imgMartha", "MARTHA"}, Case{"SelectFridge", 2, "imgFridge", "FRIDGE"},
                         Case{"SelectAnna", 3, "imgAnna", "ANNA"}, Case{"SelectChris", 4, "imgChris", "CHRIS"}}) {
        SCOPED_TRACE(c.operation);
        // Makes each pass a first visit again; otherwise the second case would get the plain menu
        // and no choice to click.
        prefs.setInt(save::kToggleButtons, 0);
        open("SplashScene");
        runSeconds(5.1);
        ASSERT_TRUE(clickOperation(c.operation));
        // Read before any frame runs, so the click itself has to store the choice; the scene
        // changes only afterwards.
        EXPECT_EQ(prefs.getInt(save::kCharSelected), c.value);
        EXPECT_EQ(afterFrame(), "CharIntro");
        // Together with the next check this rules out a second portrait showing beside the right
        // one.
        EXPECT_EQ(portraitsShown(), 1);
        EXPECT_TRUE(shown(c.portrait));
        EXPECT_EQ(introText(), std::string("HEY, I'M ") + c.name +
                                   " YOUR DRIVING INSTRUCTOR. \n JUST RELAX! I'M HERE TO TAKE YOU THROUGH THIS. "
                                   "LETS BEGIN!");
    }
}

TEST_F(Instructors, AnUnknownInstructorShowsNoPortraitAndContinueStillReturns) {
    // Valid choices are 1 to 4, so these are the unset value, one past the end and a negative one.
    for (int stored : {0, 5, -1}) {
        SCOPED_TRACE(stored);
        store(save::kCharSelected, stored);
        open("CharIntro");
        EXPECT_EQ(portraitsShown(), 0);
        EXPECT_EQ(introText().find("HEY, I'M"), std::string::npos) << "the panel keeps its own text";
        EXPECT_FALSE(introText().empty());
        ASSERT_TRUE(clickOperation("Continue"));
        EXPECT_EQ(afterFrame(), "SplashScene");
    }
}

}  // namespace
