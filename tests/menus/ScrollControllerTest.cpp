// Paging the basic level list: where it opens, the arrows, the clickable rule of the paging
// buttons and the error when it is set up incompletely.
#include <gtest/gtest.h>

#include "menus/ScrollController.h"
#include "platform/core/Lookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Scrollbar.h"
#include "save/PrefKeys.h"
#include "support/MenuFixture.h"

namespace {

using namespace testing_support;

class Scroll : public MenuFixture {};

// The preference has to be stored before the scene opens, because the opening position is what is
// checked. No frame runs in between, so the bar and the arrows must already be right when open()
// returns.
TEST_F(Scroll, OpensOnTheRememberedHalf) {
    struct Case {
        int remembered;
        float value;
        bool leftArrow, rightArrow;
    };
    // Remembered 0 opens at bar value 0 with only the right arrow, and 1 opens at value 1 with
    // only the left. 5 matches neither half: the bar stays at 0 and both arrows stay visible.
    for (const Case c : {Case{0, 0.f, false, true}, Case{1, 1.f, true, false}, Case{5, 0.f, true, true}}) {
        SCOPED_TRACE(c.remembered);
        store(save::kScrollRectLevel, c.remembered);
        open("Level");
        auto bar = platform::findComponent<platform::Scrollbar>();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->value(), c.value);
        EXPECT_EQ(shown("LeftArrow"), c.leftArrow);
        EXPECT_EQ(shown("RightArrow"), c.rightArrow);
    }
}

TEST_F(Scroll, ArrowsPageTheListBothWaysAndTheListSlidesThere) {
    open("Level");
    auto bar = platform::findComponent<platform::Scrollbar>();
    auto* strip = entityNamed("LevelStrip")->getComponent<platform::RectTransform>();
    runFrames(1);
    EXPECT_EQ(strip->anchoredPosition.x, 0.f);
    ASSERT_TRUE(clickOperation("Increment"));
    EXPECT_EQ(bar->value(), 1.f);
    EXPECT_TRUE(shown("LeftArrow"));
    EXPECT_FALSE(shown("RightArrow"));
    // Three frames are enough to start the slide but not to finish it, so the strip must lie
    // strictly between 0 and -1280. The bar's value, by contrast, changed at the click itself.
    runFrames(3);
    EXPECT_LT(strip->anchoredPosition.x, 0.f);
    EXPECT_GT(strip->anchoredPosition.x, -1280.f) << "slides, does not jump";
    runSeconds(1.0);
    EXPECT_EQ(strip->anchoredPosition.x, -1280.f);
    ASSERT_TRUE(clickOperation("Decrement"));
    EXPECT_EQ(bar->value(), 0.f);
    EXPECT_FALSE(shown("LeftArrow"));
    EXPECT_TRUE(shown("RightArrow"));
    runSeconds(1.0);
    EXPECT_EQ(strip->anchoredPosition.x, 0.f);
}

// Unlike an arrow press, opening on the remembered half must not slide: one frame after opening,
// the strip is already a full page to the left.
TEST_F(Scroll, TheSecondHalfIsOnScreenFromTheFirstFrame) {
    store(save::kScrollRectLevel, 1);
    open("Level");
    runFrames(1);
    EXPECT_EQ(entityNamed("LevelStrip")->getComponent<platform::RectTransform>()->anchoredPosition.x, -1280.f);
}

// A page is as wide as the screen at a reference height of 720: 1024 * 720 / 768 = 960 and 2340 *
// 720 / 1080 = 1560. After the resize a single frame must bring the strip to the new offset.
TEST_F(Scroll, APageIsAScreenWideOnAnyShapeAndStaysInStepWhenTheWindowChanges) {
    auto& screen = engine.addSystem<platform::SafeArea>();
    screen.setScreenSize({1024.f, 768.f});  // 960 reference pixels across
    store(save::kScrollRectLevel, 1);
    open("Level");
    runFrames(1);
    auto* strip = entityNamed("LevelStrip")->getComponent<platform::RectTransform>();
    EXPECT_FLOAT_EQ(strip->anchoredPosition.x, -960.f);
    screen.setScreenSize({2340.f, 1080.f});  // 1560 across
    runFrames(1);
    EXPECT_FLOAT_EQ(strip->anchoredPosition.x, -1560.f);
}

// A paging button that carries its own controller, the other button and a scrollbar.
class ScrollRule : public MenuFixture {
protected:
    platform::Button* own = nullptr;
    platform::Button* other = nullptr;
    platform::Scrollbar* bar = nullptr;
    ScrollController* scroller = nullptr;

    // With complete false, Target and TheOtherButton are left unassigned, yet the bar and both
    // buttons still exist, so a test can check that they were not touched.
    void build(bool complete) {
        store(save::kScrollRectLevel, 7);  // no start-up paging
        loadScene("ScrollFixture", [&, complete](platform::Scene& s) {
            platform::Entity& ownEntity = s.createEntity("Own");
            own = &ownEntity.addComponent<platform::Button>();
            other = &s.createEntity("Other").addComponent<platform::Button>();
            bar = &s.createEntity("Bar").addComponent<platform::Scrollbar>();
            scroller = &ownEntity.addComponent<ScrollController>();
            // Half steps give the bar a middle position, which separates arriving at an end from
            // pressing again once there.
            scroller->Step = 0.5f;
            if (complete) {
                scroller->Target = bar;
                scroller->TheOtherButton = other;
            }
        });
    }
};

TEST_F(ScrollRule, OwnButtonTurnsUnclickableOnlyOnThePressAfterReachingTheEnd) {
    build(true);
    struct Step {
        bool increment;
        float valueAfter;
        bool ownClickable;
    };
    // The bar goes 0, 0.5, 1 and stays at 1 on the third press, which is the one that disables the
    // button. The first press the other way moves to 0.5 and makes it clickable again.
    const Step steps[] = {
        {true, 0.5f, true},  {true, 1.f, true},  {true, 1.f, false},  // the press at the end disables
        {false, 0.5f, true}, {false, 0.f, true}, {false, 0.f, false},
    };
    for (const Step& s : steps) {
        // Cleared before each press, so the check below proves that this very press enabled the
        // other button and not an earlier one.
        other->interactable = false;
        if (s.increment)
            scroller->Increment();
        else
            scroller->Decrement();
        EXPECT_FLOAT_EQ(bar->value(), s.valueAfter);
        EXPECT_EQ(own->interactable, s.ownClickable);
        EXPECT_TRUE(other->interactable);
    }
}

TEST_F(ScrollRule, IncompleteSetupReportsAndMovesNothing) {
    build(false);
    scroller->Increment();
    scroller->Decrement();
    // One report for each of the two calls.
    EXPECT_EQ(logs.count("Setup ScrollbarIncrementer first!"), 2u);
    EXPECT_EQ(bar->value(), 0.f);
    EXPECT_TRUE(own->interactable);
}

}  // namespace
