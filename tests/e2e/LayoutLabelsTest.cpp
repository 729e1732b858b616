// The control-layout choice in the real game reads the same on the main menu's settings and on
// a level's, and does what it says: "WHEEL RIGHT" puts the steering wheel on the right.
#include <gtest/gtest.h>

#include "level/SceneManagerScript.h"
#include "platform/app/App.h"
#include "platform/core/Lookup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "scenes/SceneCatalog.h"
#include "support/SceneQueries.h"
#include "support/TestSupport.h"

namespace {

using testing_support::entityNamed;

class LayoutLabels : public ::testing::Test {
protected:
    LayoutLabels() {
        scenes::createPersistentServices();
        save::writeInt(save::kShowTutorial, 1);
        save::writeInt(save::kToggleButtons, 1);
    }
    testing_support::TempDir dir;
    std::unique_ptr<platform::App> app = testing_support::headlessGame(dir.path());

    std::string script(const std::string& text) { return testing_support::runScript(*app, text); }
    void closeAnyInterstitial() {
        if (platform::findByName("HouseAdInterstitialBackdrop")) {
            ASSERT_EQ(script("click closeInterstitial\n"), "");
        }
    }
    // The text of the element or of its first text child.
    static std::string words(const char* name) {
        platform::Entity* e = entityNamed(name);
        auto* t = e ? e->getComponentInChildren<platform::Text>(true) : nullptr;
        if (e && e->getComponent<platform::Text>()) t = e->getComponent<platform::Text>();
        return t ? t->text : std::string("(none)");
    }
};

TEST_F(LayoutLabels, TheMenuAndTheLevelOfferTheSameChoiceAndItDoesWhatItSays) {
    app->engine().loadScene("SplashScene");
    ASSERT_EQ(script("wait seconds 1\n"), "");
    closeAnyInterstitial();
    ASSERT_EQ(script("click clickOnSettings\n"), "");
    const std::string menuLeft = words("SelectLeft"), menuRight = words("SelectRight");

    app->engine().loadScene(save::levelSceneName(3));
    ASSERT_EQ(script("wait seconds 1\nclick onPause\nwait seconds 1\n"), "");
    closeAnyInterstitial();
    ASSERT_EQ(script("click clickOnSettings\n"), "");
    EXPECT_EQ(words("SelectLeftLabel"), menuLeft);
    EXPECT_EQ(words("SelectRightLabel"), menuRight);
    EXPECT_NE(menuLeft.find("LEFT"), std::string::npos) << menuLeft;
    EXPECT_NE(menuRight.find("RIGHT"), std::string::npos) << menuRight;

    ASSERT_EQ(script("click clickSelectRight\nclick clickOnSettingsBack\nclick onPlay\nwait frames 2\n"), "");
    ASSERT_EQ(save::readInt(save::kSelection), 1);
    // The wheel that is shown now sits on the right half of the screen.
    platform::Entity* wheel = entityNamed("SteeringWheelLeft");
    ASSERT_TRUE(wheel && wheel->activeInHierarchy());
    EXPECT_GT(wheel->getComponent<platform::RectTransform>()->anchorMin.x, 0.5f);
}

}  // namespace
