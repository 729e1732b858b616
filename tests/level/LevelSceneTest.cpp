// The level builder: a shipped level becomes a scene with the controller, the five cars, its
// markers and parked cars; a broken level file is reported and sends the player back to the
// right level select instead of crashing.
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "level/LevelRoute.h"
#include "level/LevelScene.h"
#include "level/SceneManagerScript.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "save/PrefKeys.h"
#include "shared/PersistentServices.h"
#include "support/TestSupport.h"

namespace {

using testing_support::EngineFixture;

class LevelScene : public EngineFixture {
protected:
    void SetUp() override {
        level::registerLevelScenes(engine.scenes());
        for (const char* select : {"Level", "Level_London"})
            engine.scenes().registerScene(select, [](platform::Scene& s) { s.createEntity("LevelSelect"); });
    }
    std::size_t countTagged(const char* tag) { return platform::findAllWithTag(tag).size(); }
};

// Level 17 starts the car turned; the two levels' markers have three headings and two sizes, none
// a bay's.
TEST_F(LevelScene, ShippedLevelHoldsWhatItsFileSays) {
    for (int n : {16, 17}) {
        SCOPED_TRACE("level " + std::to_string(n));
        const auto file = level::loadLevelFile(level::levelFilePath(level::levelsDirectory(), n));
        ASSERT_TRUE(file) << file.error;
        const std::string name = "parking_lot_level" + std::to_string(n);
        engine.loadScene(name);
        ASSERT_EQ(engine.scenes().activeName(), name);
        auto manager = platform::findByName("SceneManager");
        ASSERT_TRUE(manager);
        auto* controller = manager->getComponent<SceneManagerScript>();
        ASSERT_NE(controller, nullptr);
        EXPECT_FLOAT_EQ(controller->LevelTime, file.value->levelTime);
        EXPECT_EQ(controller->StartingPosition, file.value->startPosition);
        EXPECT_FLOAT_EQ(controller->StartingRotationY, file.value->startYaw);
        ASSERT_EQ(controller->destinations.size(), file.value->markers.size());
        for (std::size_t i = 0; i < file.value->markers.size(); ++i) {
            const level::LevelMarker& m = file.value->markers[i];
            const platform::Entity& pad = *controller->destinations[i];
            EXPECT_EQ(pad.tag(), "Destination");
            EXPECT_EQ(pad.transform().position(), m.position);
            const float yaw = glm::radians(m.yaw);
            EXPECT_LT(glm::distance(pad.transform().forward(), platform::Vec3(std::sin(yaw), 0.f, std::cos(yaw))),
                      1e-4f)
                << "marker " << i;
            const auto* volume = pad.getComponent<platform::BoxCollider>();
            ASSERT_NE(volume, nullptr);
            EXPECT_EQ(platform::Vec2(volume->size.x, volume->size.z), m.size) << "marker " << i;
        }
        EXPECT_EQ(countTagged("parked_car"), file.value->parkedCars.size());
        // One car of the five is shown; all five are in the scene, tagged "Player".
        EXPECT_EQ(countTagged("Player"), 1u);
        for (auto& p : controller->players) ASSERT_TRUE(p);
        auto route = platform::findComponent<level::LevelRoute>();
        ASSERT_TRUE(route);
        EXPECT_EQ(route->route.points.size(), file.value->route.points.size());
        EXPECT_EQ(route->level, n);
    }
}

// The city has dozens of terraced rows but only four colourings per length: rows that look alike
// must share one mesh, or each costs the renderer a draw of its own.
TEST_F(LevelScene, TerracesThatLookAlikeShareOneMesh) {
    engine.loadScene("parking_lot_level28");
    ASSERT_EQ(engine.scenes().activeName(), "parking_lot_level28");
    std::map<std::size_t, std::set<const platform::Mesh*>> meshesByLength;
    std::size_t rows = 0, meshes = 0;
    for (auto& r : platform::findComponents<platform::MeshRenderer>()) {
        if (!r->entity().name().starts_with("house")) continue;
        ++rows;
        meshesByLength[r->mesh()->indices.size()].insert(r->mesh().get());
    }
    ASSERT_GT(rows, 8u);
    for (const auto& [length, shared] : meshesByLength) {
        EXPECT_LE(shared.size(), 4u) << "rows of " << length << " indices";
        meshes += shared.size();
    }
    EXPECT_LT(meshes, rows / 2);
}

// Fences, painted lines, crossings and grass are made once per size and shared by later loads:
// each must still span the size its file gives it, in both environments and in the second one
// loaded (where the first one's pieces are already made).
TEST_F(LevelScene, SharedGroundPiecesAndFencesSpanTheirOwnSizes) {
    for (int level : {19, 28}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto file = level::loadLevelFile(level::levelFilePath(level::levelsDirectory(), level));
        ASSERT_TRUE(file) << file.error;
        const auto env =
            level::loadEnvironmentFile(level::environmentFilePath(level::levelsDirectory(), file.value->environment));
        ASSERT_TRUE(env) << env.error;
        engine.loadScene(save::levelSceneName(level));
        auto ground = platform::findByName("Environment");
        ASSERT_TRUE(ground);
        const auto extent = [&](const std::string& name) {
            const platform::Entity* e = ground->findChild(name);
            const auto* r = e ? e->getComponent<platform::MeshRenderer>() : nullptr;
            return r ? r->mesh()->boundsMax - r->mesh()->boundsMin : platform::Vec3(-1.f);
        };
        std::set<float> fenceLengths;
        for (std::size_t i = 0; i < env.value->props.size(); ++i) {
            const level::LevelBox& p = env.value->props[i];
            if (p.kind != "fence") continue;
            const platform::Vec3 size = extent("fence" + std::to_string(i));
            EXPECT_NEAR(size.x, p.size.x, 0.2f) << "fence" << i;
            EXPECT_NEAR(size.y, p.size.y, 0.05f) << "fence" << i;
            fenceLengths.insert(p.size.x);
        }
        EXPECT_GE(fenceLengths.size(), 2u) << "fences of more than one length";
        for (std::size_t i = 0; i < env.value->surfaces.size(); ++i) {
            const level::LevelSurface& s = env.value->surfaces[i];
            if (s.kind != "line" && s.kind != "grass" && s.kind != "crossing") continue;
            const platform::Vec3 size = extent(s.kind + std::to_string(i));
            EXPECT_NEAR(size.x, s.size.x, 0.5f) << s.kind << i;
            EXPECT_NEAR(size.z, s.size.y, 0.01f) << s.kind << i;
        }
    }
}

TEST_F(LevelScene, BrokenFileGoesBackToItsLevelSelect) {
    testing_support::TempDir dir;
    const std::filesystem::path at(dir.path());
    std::filesystem::copy_file(level::levelsDirectory() / "parking_lot.json", at / "parking_lot.json");
    // A good level in a broken environment: the environment file is named.
    std::filesystem::copy_file(level::levelsDirectory() / "level22.json", at / "level22.json");
    std::ofstream(at / "city.json") << R"({"groundMin": [0, 0], "groundMax": [100, "far"]})";
    std::ofstream(at / "level05.json") << R"({"environment": "parking_lot", "LevelTime": 1,)";
    std::ofstream(at / "level25.json")
        << R"({"environment": "city", "LevelTime": 1, "start": {"position": [0, 0, 0], "yaw": 0}, "markers": []})";
    level::registerLevelScenes(engine.scenes(), dir.path());
    struct Case {
        const char* scene;
        const char* message;
        const char* select;
    };
    for (const Case& c : {Case{"parking_lot_level05", "level05.json: ", "Level"},
                          Case{"parking_lot_level25", "level25.json: markers: needs at least 1", "Level_London"},
                          Case{"parking_lot_level09", "level09.json: file: cannot be read", "Level"},
                          Case{"parking_lot_level22", "city.json: groundMax[1]: expected a number", "Level_London"}}) {
        logs.clear();
        engine.loadScene(c.scene);
        EXPECT_TRUE(logs.contains(c.message)) << c.scene;
        EXPECT_FALSE(platform::findByName("SceneManager")) << "nothing of a broken level is built";
        runFrames(1);
        EXPECT_EQ(engine.scenes().activeName(), c.select) << c.scene;
    }
}

}  // namespace
