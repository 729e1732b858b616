// The scene table. Each scene has its own builder file.
#include "scenes/SceneCatalog.h"

#include "characters/CharIntroScene.h"
#include "garage/GarageScene.h"
#include "level/LevelScene.h"
#include "menus/EnvironmentScene.h"
#include "menus/LevelSelectScenes.h"
#include "menus/SplashScene.h"
#include "menus/StartupScene.h"
#include "platform/core/Scenes.h"
#include "save/ObjectNames.h"
#include "scenes/RenderShowcaseScene.h"
#include "scenes/SandboxScene.h"
#include "shared/PersistentServices.h"

namespace scenes {

// Fills the scene manager's table by pairing each name with the function that builds that scene.
// The builders are passed as functions and not called here, so registration itself builds no
// scene. Most names come from shared constants, while the sandbox and the two show scenes use
// literals.
void registerAll(platform::SceneManager& scenes) {
    scenes.registerScene("Sandbox", buildSandboxScene);
    scenes.registerScene(names::kStartupScene, menus::buildStartupScene);
    scenes.registerScene(names::kSplashScene, menus::buildSplashScene);
    scenes.registerScene(names::kCharIntroScene, characters::buildCharIntroScene);
    scenes.registerScene(names::kEnvironmentScene, menus::buildEnvironmentScene);
    scenes.registerScene(names::kLevelSelect, menus::buildLevelSelectScene);
    scenes.registerScene(names::kLondonLevelSelect, menus::buildLondonLevelSelectScene);
    scenes.registerScene(names::kGarageScene, garage::buildGarageScene);
    scenes.registerScene("RenderShowcase", buildRenderShowcaseScene);
    scenes.registerScene("CarLineup", buildCarLineupScene);
    // Level scenes are added by the level code, so their names are not in the list above.
    level::registerLevelScenes(scenes);
}

// Separate from registerAll, so that a run can fill the table without creating these objects.
void createPersistentServices() { shared::createAudioAndAds(); }

}  // namespace scenes
