// Stand-in level scenes are empty: the menu tests only look at which scene was asked for.
#include "support/MenuFixture.h"

#include "platform/core/Scenes.h"
#include "save/PrefKeys.h"
#include "scenes/SceneCatalog.h"

namespace testing_support {

MenuFixture::MenuFixture() {
    scenes::registerAll(engine.scenes());
    for (int level = save::kFirstLevel; level <= save::kLastLevel; ++level) {
        const std::string name = save::levelSceneName(level);
        if (!engine.scenes().exists(name)) engine.scenes().registerScene(name, [](platform::Scene&) {});
    }
}

void MenuFixture::open(const std::string& scene, bool withServices) {
    if (withServices) scenes::createPersistentServices();
    engine.loadScene(scene);
}

const std::string& MenuFixture::afterFrame() {
    runFrames(1);
    return engine.scenes().activeName();
}

void MenuFixture::store(const std::string& key, int value) {
    prefs.setInt(key, value);
    prefs.save();
}

}  // namespace testing_support
