// The garage tells the player what a tap did, in the real game: the chosen car's button reads
// SELECTED, the chosen paint is marked, a tap on a locked car's paint or SELECT says a video
// unlocks it, and a skipped video says only a full watch does.
#include <gtest/gtest.h>

#include "garage/ButtonControllerGarage.h"
#include "platform/app/App.h"
#include "platform/core/Lookup.h"
#include "platform/ui/Text.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "scenes/SceneCatalog.h"
#include "support/SceneQueries.h"
#include "support/TestSupport.h"

namespace {

using testing_support::shown;

class GarageClarity : public ::testing::Test {
protected:
    // The game is already built by its initialiser when this body runs. No frame is stepped here,
    // so each test first waits 2 s in the garage.
    GarageClarity() {
        scenes::createPersistentServices();
        app->engine().loadScene("Garage");
    }
    testing_support::TempDir dir;
    std::unique_ptr<platform::App> app = testing_support::headlessGame(dir.path());

    std::string script(const std::string& text) { return testing_support::runScript(*app, text); }
    static ButtonControllerGarage& garage() { return *platform::findComponent<ButtonControllerGarage>(); }
    // Passing true includes inactive children, so a caption can be read while its car is not on
    // display. Cars count from 0.
    static std::string caption(int car) {
        return garage().selectButton(car)->entity().getComponentInChildren<platform::Text>(true)->text;
    }
    static bool marked(std::size_t swatch) { return garage().swatchMarks[swatch]->activeInHierarchy(); }
    // A hidden notice reads as empty, whatever text its label still holds.
    static std::string notice() { return shown("Notice") ? garage().noticeText->text : std::string(); }
};

TEST_F(GarageClarity, TheChosenCarAndPaintAreMarked) {
    ASSERT_EQ(script("wait seconds 2\n"), "");
    EXPECT_EQ(caption(0), "SELECTED") << "nothing stored: the first car";
    EXPECT_EQ(caption(1), "SELECT");
    ASSERT_EQ(script("click BettlesBlueButtonClick\n"), "");
    EXPECT_TRUE(marked(4));
    EXPECT_FALSE(marked(1));
    ASSERT_EQ(script("click BettlesRedButtonClick\n"), "");
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(4)) << "one mark at a time";
    EXPECT_EQ(save::readString(save::kPlayerColor), "bettlesRed");
}

// The arrow brings up the second car, which is locked in a fresh data directory.
TEST_F(GarageClarity, ALockedCarSaysHowToUnlockItAndASkippedVideoSaysWhyNot) {
    ASSERT_EQ(script("wait seconds 2\nclick ClickRightArrow\nwait frames 2\n"), "");
    for (const char* tap : {"MustankRedButtonClick", "SelectMustank"}) {
        ASSERT_EQ(script(std::string("click ") + tap + "\n"), "");
        EXPECT_EQ(notice(), ButtonControllerGarage::kLockedNotice) << tap;
        // Waiting until the notice has gone also ensures that the second tap raises its own,
        // rather than passing on what the first one left.
        ASSERT_EQ(script("wait seconds 3\n"), "");
        EXPECT_EQ(notice(), "") << "only for a moment";
    }
    EXPECT_EQ(caption(0), "SELECTED") << "a locked car is not chosen";
    EXPECT_FALSE(marked(5));

    // The video is skipped half a second in. The wait after it must stay short, because notices
    // vanish again within 3 s.
    ASSERT_EQ(script("click ClickVideoAdsMustank\nwait seconds 0.5\nclick skipVideo\nwait seconds 0.5\n"), "");
    EXPECT_EQ(notice(), ButtonControllerGarage::kSkippedNotice);
    // The car stays locked, so the skipped video gave no reward.
    EXPECT_TRUE(garage().carLocked(1));
}

}  // namespace
