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
#include "scenes/RenderShowcaseScene.h"
#include "scenes/SandboxScene.h"
#include "shared/PersistentServices.h"

namespace scenes {

void registerAll(platform::SceneManager& scenes) {
    scenes.registerScene("Sandbox", buildSandboxScene);
    scenes.registerScene("Startup", menus::buildStartupScene);
    scenes.registerScene("SplashScene", menus::buildSplashScene);
    scenes.registerScene("CharIntro", characters::buildCharIntroScene);
    scenes.registerScene("Environment", menus::buildEnvironmentScene);
    scenes.registerScene("Level", menus::buildLevelSelectScene);
    scenes.registerScene("Level_London", menus::buildLondonLevelSelectScene);
    scenes.registerScene("Garage", garage::buildGarageScene);
    scenes.registerScene("RenderShowcase", buildRenderShowcaseScene);
    scenes.registerScene("CarLineup", buildCarLineupScene);
    level::registerLevelScenes(scenes);
}

void createPersistentServices() { shared::createAudioAndAds(); }

}  // namespace scenes
