// Shared test helpers.
#include "support/TestSupport.h"
#include "content/HouseAds.h"
#include "content/InputBindings.h"
#include "content/SettingKeys.h"
#include "content/Sounds.h"
#include "content/Sprites.h"

#include "platform/app/App.h"
#include "platform/app/ScriptRunner.h"
#include "scenes/SceneCatalog.h"

#include <cstdlib>
#include <filesystem>

namespace testing_support {

std::unique_ptr<platform::App> headlessGame(const std::string& dataDir) {
    platform::log::setQuiet(true);
    platform::Options options;
    options.headless = true;
    options.dataDir = dataDir;
    auto app = std::make_unique<platform::App>(
        options, platform::GameContent{content::paintAllSprites, content::allClips, content::houseAds(),
                                       content::inputBindings(), content::settingKeys()});
    // Registration goes through the app's own engine, so the app has to exist first.
    scenes::registerAll(app->engine().scenes());
    return app;
}

std::string runScript(platform::App& app, const std::string& text, int maxFrames) {
    platform::ScriptRunner runner(app.engine(), text, "test.script");
    // The runner steps before the game, so a frame runs only after a step that left the script
    // unfinished, and none follows the last command. With `maxFrames` at 0 the script never
    // starts.
    for (int i = 0; i < maxFrames && !runner.step(); ++i) app.step();
    // The suffix keeps the result non-empty when the frames run out without an error text, so
    // comparing with "" is enough.
    return runner.finished() ? std::string() : runner.error() + " (unfinished)";
}

EngineFixture::EngineFixture() : prefs(engine.addSystem<platform::PreferenceStore>()) { platform::log::setQuiet(true); }

void EngineFixture::TearDown() { engine.scenes().unloadAll(); }

void EngineFixture::loadScene(const std::string& name, platform::SceneBuilder builder) {
    engine.scenes().registerScene(name, std::move(builder));
    engine.loadScene(name);
}

void EngineFixture::runFrames(int count, double seconds) {
    for (int i = 0; i < count; ++i) engine.frame(seconds);
}

void EngineFixture::runSeconds(double seconds, double frameSeconds) {
    // Rounds to the nearest whole frame, because a quotient just under an integer would lose one
    // by truncation: 2.1 s at 0.02 s gives 105.
    const auto frames = static_cast<int>(seconds / frameSeconds + 0.5);
    runFrames(frames, frameSeconds);
}

TempDir::TempDir() {
    // mkdtemp rewrites the X's in place, hence the writable string. On failure the path stays
    // empty.
    std::string tmpl = (std::filesystem::temp_directory_path() / "kerbside-test-XXXXXX").string();
    path_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
}

TempDir::~TempDir() {
    // With an error code, a failed removal is dropped instead of throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
