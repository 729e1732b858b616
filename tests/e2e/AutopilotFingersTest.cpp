// The autopilot's hands go through the level's driving input like every device: a sheet the
// level lays over its controls keeps it from pressing a pedal or gripping the wheel, and once the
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
#include "vehicle/DrivingInput.h"

namespace {

TEST(AutopilotFingers, CoveredControlsCannotBePressedAndUncoveredTheLevelIsPassed) {
    testing_support::TempDir dir;
    auto app = testing_support::headlessGame(dir.path());
    scenes::createPersistentServices();
    app->engine().loadScene("parking_lot_level02");
    app->step();

    // A sheet over the whole HUD, drawn last, that the level knows lies over its controls.
    auto hud = platform::findByName("HUD");
    ASSERT_TRUE(hud);
    auto* driving = hud->getComponent<DrivingInput>();
    ASSERT_TRUE(driving);
    platform::Entity& sheet = platform::createEntity("Sheet", hud.get());
    auto& rect = sheet.addComponent<platform::RectTransform>();
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 1.f};
    rect.sizeDelta = {0.f, 0.f};
    sheet.addComponent<platform::Image>(platform::Sprite{}, platform::Color{0.f, 0.f, 0.f, 0.5f}).raycastTarget = true;
    driving->addCover(sheet);

    platform::Ref<autopilot::Autopilot> pilot(
        &platform::createEntity("Autopilot").addComponent<autopilot::Autopilot>());
    auto* manager = platform::findByName("SceneManager")->getComponent<SceneManagerScript>();
    const platform::Vec3 start = manager->player->transform().position();
    for (int i = 0; i < 180; ++i) app->step();
    EXPECT_LT(glm::distance(manager->player->transform().position(), start), 0.2f) << "it drove under the sheet";
    EXPECT_FALSE(driving->held(DrivingInput::Control::Accelerator) || driving->held(DrivingInput::Control::Reverse) ||
                 driving->wheelHeld());
    EXPECT_EQ(driving->steering(), 0.f);

    sheet.setActive(false);
    for (int i = 0; i < 60 * 120 && pilot && !pilot->outcome().decided; ++i) app->step();
    ASSERT_TRUE(pilot);
    EXPECT_TRUE(pilot->outcome().passed) << autopilot::describe(pilot->outcome());
}

}  // namespace
