// The scene table. Each scene has its own builder file.
#include "scenes/SceneCatalog.h"

#include "platform/core/Scenes.h"
#include "scenes/CharIntroScene.h"
#include "scenes/EnvironmentScene.h"
#include "scenes/GarageScene.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelSelectScenes.h"
#include "scenes/PersistentServices.h"
#include "scenes/RenderShowcaseScene.h"
#include "scenes/SandboxScene.h"
#include "scenes/SplashScene.h"
#include "scenes/StartupScene.h"

namespace scenes {

// Fills the scene manager's table, pairing each scene name with the builder function that sets
// that scene up; the level scenes are added by registerLevelScenes at the end. The second function
// gives a run that skips the start-up scene the same audio and ad objects.
void registerAll(platform::SceneManager& scenes) {
    scenes.registerScene("Sandbox", buildSandboxScene);
    scenes.registerScene("Startup", buildStartupScene);
    scenes.registerScene("SplashScene", buildSplashScene);
    scenes.registerScene("CharIntro", buildCharIntroScene);
    scenes.registerScene("Environment", buildEnvironmentScene);
    // The plain name "Level" belongs to a level select screen, not to a level.
    scenes.registerScene("Level", buildLevelSelectScene);
    scenes.registerScene("Level_London", buildLondonLevelSelectScene);
    scenes.registerScene("Garage", buildGarageScene);
    scenes.registerScene("RenderShowcase", buildRenderShowcaseScene);
    scenes.registerScene("CarLineup", buildCarLineupScene);
    registerLevelScenes(scenes);
}

// Shares createAudioAndAds with buildStartupScene, so both ways into the game set up the same
// objects.
void createPersistentServices() { createAudioAndAds(); }

}  // namespace scenes
