// The settings toggle flips 0 and 1 and leaves foreign values alone; every write is saved.
#include <gtest/gtest.h>

#include "save/Store.h"
#include "support/TestSupport.h"

namespace {

class SettingsToggle : public testing_support::EngineFixture {};

TEST_F(SettingsToggle, FlipsZeroAndOneOnlyAndSavesAtOnce) {
    struct Case {
        int stored;
        int after;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 2}, Case{-1, -1}}) {
        prefs.setInt("music", c.stored);
        prefs.save();
        EXPECT_EQ(save::toggleSetting("music"), c.after) << c.stored;
        EXPECT_EQ(prefs.getInt("music"), c.after);
        EXPECT_EQ(prefs.unsavedCount(), 0u);
    }
}

}  // namespace
