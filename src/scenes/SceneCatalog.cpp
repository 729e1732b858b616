// The scene table. Each scene has its own builder file.
#include "scenes/SceneCatalog.h"

#include "platform/core/Scenes.h"
#include "scenes/RenderShowcaseScene.h"
#include "scenes/SandboxScene.h"

namespace scenes {

void registerAll(platform::SceneManager& scenes) {
    scenes.registerScene("Sandbox", buildSandboxScene);
    scenes.registerScene("RenderShowcase", buildRenderShowcaseScene);
    scenes.registerScene("CarLineup", buildCarLineupScene);
}

void createPersistentServices() {}

}  // namespace scenes
