// The environment select shows the stored totals out of 60 and 30 and leads to both lists.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/ui/Text.h"
#include "save/PrefKeys.h"
#include "support/MenuFixture.h"

namespace {

using namespace testing_support;

// Stores star totals, opens the environment select and reads back its two labels, then clicks its
// buttons and looks at the scene that follows. Totals have to be stored before the scene opens.
class EnvironmentSelect : public MenuFixture {
protected:
    std::string textOf(const std::string& name) {
        platform::Entity* e = entityNamed(name);
        auto* t = e ? e->getComponent<platform::Text>() : nullptr;
        // A missing entity or text gives an empty string, which matches no expected total.
        return t ? t->text : "";
    }
};

TEST_F(EnvironmentSelect, ShowsTheStoredTotalsAsTheyAre) {
    struct Case {
        int basic, london;
        const char* basicText;
        const char* londonText;
    };
    // 75 and -1 lie outside the range and are still shown as stored, without clamping.
    for (const Case c : {Case{0, 0, "0/60", "0/30"}, Case{7, 12, "7/60", "12/30"}, Case{60, 30, "60/60", "30/30"},
                         Case{75, -1, "75/60", "-1/30"}}) {
        store(save::kScoreBasic, c.basic);
        store(save::kScoreLondon, c.london);
        open("Environment");
        EXPECT_EQ(textOf("textBasic"), c.basicText);
        EXPECT_EQ(textOf("textLondon"), c.londonText);
    }
}

TEST_F(EnvironmentSelect, ButtonsLeadToTheirScenesAtNormalSpeed) {
    struct Case {
        const char* operation;
        const char* scene;
    };
    for (const Case c :
         {Case{"EnterBasic", "Level"}, Case{"EnterLondon", "Level_London"}, Case{"GoBack", "SplashScene"}}) {
        open("Environment");
        // Time is stopped first, so a scale of 1 afterwards shows that the button restored it.
        platform::Time::setTimeScale(0.f);
        ASSERT_TRUE(clickOperation(c.operation));
        EXPECT_EQ(afterFrame(), c.scene);
        EXPECT_EQ(platform::Time::timeScale(), 1.f);
    }
}

}  // namespace
