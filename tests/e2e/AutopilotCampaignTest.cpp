// The whole game played through: from an empty store the autopilot passes all thirty levels with
// real physics, each within its time and without bumping anything; the store then holds exactly
// what those results imply, and opening the two level selects hands the stars over and plays each
// unlock animation once.
#include <chrono>
#include <iostream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "autopilot/AutopilotRun.h"
#include "content/HouseAds.h"
#include "content/InputBindings.h"
#include "content/SettingKeys.h"
#include "content/Sounds.h"
#include "content/Sprites.h"
#include "platform/app/App.h"
#include "platform/prefs/PreferenceStore.h"
#include "save/PrefKeys.h"
#include "scenes/SceneCatalog.h"
#include "support/TestSupport.h"
#include "vehicle/CarCollisionControllerScript.h"

namespace {

using save::isLockable;

// The bump warnings the player's car raises: parked cars, vehicles and traffic it touched.
struct BumpCounter {
    int bumps = 0;
    void Bumped() { ++bumps; }
};

class Campaign : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::unique_ptr<platform::App> app;

    void SetUp() override {
        platform::log::setQuiet(true);
        platform::Options o;
        o.headless = true;
        o.mute = true;
        o.dataDir = dir.path();
        app = std::make_unique<platform::App>(
            o, platform::GameContent{content::paintAllSprites, content::allClips, content::houseAds(),
                                     content::inputBindings(), content::settingKeys()});
        scenes::registerAll(app->engine().scenes());
        scenes::createPersistentServices();
    }
    platform::PreferenceStore& store() { return *app->engine().system<platform::PreferenceStore>(); }
    int get(const std::string& key) { return store().getInt(key); }
    void openScene(const char* name, double seconds) {
        app->engine().loadScene(name);
        for (int i = 0; i < int(seconds * 60); ++i) app->step();
    }
};

TEST_F(Campaign, AutopilotPassesEveryLevelAndTheSelectsHandOverTheResults) {
    std::vector<int> all;
    std::vector<autopilot::LevelOutcome> outcomes;
    std::map<int, int> bumps;
    BumpCounter counter;
    CarCollisionControllerScript::OnActionShowPrompt.subscribe(&counter, &BumpCounter::Bumped);
    std::ostringstream lines;
    const auto started = std::chrono::steady_clock::now();
    for (int n = save::kFirstLevel; n <= save::kLastLevel; ++n) {
        all.push_back(n);
        counter.bumps = 0;
        const auto nextFrame = [this] { return app->step(); };
        for (const auto& o : autopilot::playLevels(app->engine(), nextFrame, {n}, lines)) outcomes.push_back(o);
        bumps[n] = counter.bumps;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    CarCollisionControllerScript::OnActionShowPrompt.unsubscribe(&counter, &BumpCounter::Bumped);
    std::cout << lines.str() << "30 levels in " << wall << " s of wall time\n";
    ASSERT_EQ(outcomes.size(), all.size());

    std::map<int, int> stars;
    int basic = 0, london = 0;
    for (const auto& o : outcomes) {
        EXPECT_TRUE(o.passed) << autopilot::describe(o);
        EXPECT_GT(o.secondsLeft, 0) << autopilot::describe(o);
        EXPECT_GE(o.stars, 1);
        EXPECT_LE(o.stars, 3);
        EXPECT_EQ(bumps[o.level], 0) << autopilot::describe(o) << ": the autopilot bumped into something";
        stars[o.level] = o.stars;
        (save::isLondonLevel(o.level) ? london : basic) += o.stars;
    }
    // What the results write: the next level unlocked and its animation armed, the level's
    // result waiting for its button, the best stars and both environment scores.
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(get(save::levelStarKey(n)), 1);
        EXPECT_EQ(get(save::bestStarsKey(n)), stars[n]);
        if (isLockable(n)) {
            const bool unlockedByPass = stars.count(n - 1) && outcomes[std::size_t(n - 2)].passed;
            EXPECT_EQ(get(save::levelUnlockKey(n)), unlockedByPass ? 1 : 0);
            EXPECT_EQ(get(save::unlockAnimKey(n)), unlockedByPass ? 1 : 0);
            EXPECT_EQ(get(save::animArmedKey(n)), unlockedByPass ? 1 : 0);
        }
    }
    EXPECT_EQ(get(save::kScoreBasic), basic);
    EXPECT_EQ(get(save::kScoreLondon), london);
    EXPECT_EQ(get(save::kMainScore), basic + london);
    const int lastStar = get(save::kStar);
    EXPECT_EQ(lastStar, stars[30]);

    // The level selects hand the waiting results to the buttons ("Star" is one slot for all
    // levels, so every waiting level gets what it holds) and play each unlock animation.
    for (const char* select : {"Level", "Level_London"}) {
        openScene(select, 3.0);
        const int first = std::string(select) == "Level" ? 1 : 21, last = first == 1 ? 20 : 30;
        for (int n = first; n <= last; ++n) {
            SCOPED_TRACE(std::string(select) + " level " + std::to_string(n));
            EXPECT_EQ(get(save::levelStarKey(n)), 2);
            EXPECT_EQ(get(save::buttonStarKey(n)), lastStar);
            // The unlock animation has played: its state holds the level's place in its list.
            if (isLockable(n)) {
                EXPECT_EQ(get(save::unlockAnimKey(n)), first == 1 ? n : n - 20);
            }
        }
    }
    // A second visit plays nothing again and writes nothing.
    const auto before = store().dump();
    openScene("Level", 2.5);
    openScene("Level_London", 2.5);
    EXPECT_EQ(store().dump(), before);
}

}  // namespace
