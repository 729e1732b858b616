// A level paints the chosen car with the stored colour: the car's paint component reports ready
// at start, the level controller answers with the stored (or default) colour, and the colour is
// stored back.
#include <gtest/gtest.h>

#include "content/CarModels.h"
#include "garage/CarColorHandler.h"
#include "level/LevelRig.h"
#include "platform/core/Lookup.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "save/PrefKeys.h"
#include "support/TestSupport.h"

namespace {

// Builds a small level with five player cars and lets the real level rig choose and paint one of
// them.
class PaintHandshake : public testing_support::EngineFixture {
protected:
    // The scene owns the entities. Each loadLevel() replaces these pointers, so none may be kept
    // across a load.
    std::array<platform::Entity*, 5> cars{};

    void loadLevel() {
        loadScene("parking_lot_level03", [this](platform::Scene& scene) {
            level::LevelSpec spec;
            for (std::size_t i = 0; i < cars.size(); ++i) {
                cars[i] = &scene.createEntity("Car" + std::to_string(i));
                cars[i]->setTag("Player");
                cars[i]->addComponent<platform::MeshRenderer>(nullptr, std::vector<platform::Material>(4));
                cars[i]->addComponent<CarColorHandler>();
                // The position in players is the car number stored under kPlayerNumber: car 2 of
                // the table below is players[2].
                spec.players[i] = cars[i];
            }
            level::LevelMarker marker;
            spec.markers = {&level::addMarker(scene, marker, "Marker1")};
            level::addLevelRig(scene, spec);
        });
        // The ready report and its answer happen as the level starts, so one frame is enough for
        // the paint to be in place.
        runFrames(1);
    }
    platform::Color paintOf(int car) {
        return cars[std::size_t(car)]->getComponent<platform::MeshRenderer>()->materials()[0].color;
    }
};

TEST_F(PaintHandshake, TheChosenCarGetsTheStoredColourOrTheDefault) {
    struct Case {
        bool stored;
        platform::Color32 colour;
        int car;
    };
    // The order matters. The first row needs a store without colours and expects the default 195,
    // 0, 0, while the later rows write keys that stay in the store.
    for (const Case c :
         {Case{false, {195, 0, 0, 255}, 0}, Case{true, {0, 43, 144, 255}, 2}, Case{true, {96, 178, 3, 255}, 4}}) {
        SCOPED_TRACE(c.car);
        // The first case runs on the empty store; the others store a colour first.
        if (c.stored) {
            prefs.setInt(save::kRed, c.colour.r);
            prefs.setInt(save::kGreen, c.colour.g);
            prefs.setInt(save::kBlue, c.colour.b);
        }
        prefs.setInt(save::kPlayerNumber, c.car);
        // Commits the test's own writes, so the unsaved count checked at the end reflects what the
        // level did.
        prefs.save();
        loadLevel();
        ASSERT_TRUE(cars[std::size_t(c.car)]->activeInHierarchy());
        EXPECT_EQ(paintOf(c.car), c.colour.toColor());
        // In the first row these keys did not exist, so reading 195, 0, 0 proves that the level
        // wrote its default back. The plain getInt() passes no such fallback.
        EXPECT_EQ(prefs.getInt(save::kRed), c.colour.r);
        EXPECT_EQ(prefs.getInt(save::kGreen), c.colour.g);
        EXPECT_EQ(prefs.getInt(save::kBlue), c.colour.b);
        EXPECT_EQ(prefs.unsavedCount(), 0u);
    }
}

}  // namespace

#include "support/MenuFixture.h"

namespace {

// The real level scenes: each player car paints its body, not another material.
class LevelPaint : public testing_support::MenuFixture {};

TEST_F(LevelPaint, EveryPlayerCarOfARealLevelPaintsItsBody) {
    for (int car = 0; car < 5; ++car) {
        SCOPED_TRACE(car);
        store(save::kPlayerNumber, car);
        // Red differs for each car, for example 12 for car 2, so a colour kept from the previous
        // round cannot pass.
        store(save::kRed, 10 + car);
        store(save::kGreen, 120);
        store(save::kBlue, 230);
        open(save::levelSceneName(2));
        runFrames(2);
        const auto painted = platform::Color32{std::uint8_t(10 + car), 120, 230, 255}.toColor();
        int bodies = 0;
        for (const auto& renderer : platform::findComponents<platform::MeshRenderer>()) {
            platform::Entity& e = renderer->entity();
            // Accepts just a "Body" directly under an entity tagged "Player"; the level's other
            // renderers are skipped.
            if (e.name() != "Body" || !e.parent() || !e.parent()->compareTag("Player")) continue;
            ++bodies;
            EXPECT_EQ(renderer->materials().at(content::kCarPaintSlot).color, painted);
        }
        // Also keeps the loop from passing without having compared anything: a renamed body or a
        // lost tag gives 0.
        EXPECT_EQ(bodies, 1) << "one player car is shown";
    }
}

}  // namespace
