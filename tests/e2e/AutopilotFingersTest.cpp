// The autopilot's fingers go through the input system's hit test like a player's: a sheet laid
// over the level's controls keeps it from pressing a pedal or gripping the wheel, and once the
// sheet is gone it drives the level to a pass.
#include <gtest/gtest.h>

#include "autopilot/Autopilot.h"
#include "level/SceneManagerScript.h"
#include "platform/app/App.h"
#include "platform/core/Lookup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneCatalog.h"
#include "support/TestSupport.h"
#include "vehicle/SteeringWheel.h"

namespace {

TEST(AutopilotFingers, CoveredControlsCannotBePressedAndUncoveredTheLevelIsPassed) {
    testing_support::TempDir dir;
    auto app = testing_support::headlessGame(dir.path());
    scenes::createPersistentServices();
    app->engine().loadScene("parking_lot_level02");
    app->step();

    // A sheet over the whole HUD, drawn last: it takes every press.
    auto hud = platform::findByName("HUD");
    ASSERT_TRUE(hud);
    platform::Entity& sheet = platform::createEntity("Sheet", hud.get());
    auto& rect = sheet.addComponent<platform::RectTransform>();
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 1.f};
    rect.sizeDelta = {0.f, 0.f};
    sheet.addComponent<platform::Image>(platform::Sprite{}, platform::Color{0.f, 0.f, 0.f, 0.5f}).raycastTarget = true;

    platform::Ref<autopilot::Autopilot> pilot(
        &platform::createEntity("Autopilot").addComponent<autopilot::Autopilot>());
    auto* manager = platform::findByName("SceneManager")->getComponent<SceneManagerScript>();
    const platform::Vec3 start = manager->player->transform().position();
    for (int i = 0; i < 180; ++i) app->step();
    EXPECT_LT(glm::distance(manager->player->transform().position(), start), 0.2f) << "it drove under the sheet";
    EXPECT_EQ(SteeringWheel::steeringValue, 0.f);

    sheet.setActive(false);
    for (int i = 0; i < 60 * 120 && pilot && !pilot->outcome().decided; ++i) app->step();
    ASSERT_TRUE(pilot);
    EXPECT_TRUE(pilot->outcome().passed) << autopilot::describe(pilot->outcome());
}

}  // namespace
