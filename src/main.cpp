// Kerbside entry point: parse the command line, register the scenes, run the loop.
#include <iostream>

#include "platform/app/App.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/Log.h"
#include "scenes/SceneCatalog.h"

int main(int argc, char** argv) {
    const platform::ParsedCommandLine parsed = platform::parseCommandLine({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::cerr << "kerbside: " << parsed.error << "\n\n" << platform::usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << platform::usage();
        return 0;
    }
    platform::App app(parsed.options);
    platform::SceneManager& sceneManager = app.engine().scenes();
    scenes::registerAll(sceneManager);

    const std::string& requested = parsed.options.scene;
    if (!requested.empty() && !sceneManager.exists(requested)) {
        std::cerr << "kerbside: there is no scene named \"" << requested << "\"\n";
        return 2;
    }
    if (!requested.empty()) scenes::createPersistentServices();
    app.engine().loadScene(requested.empty() ? "Startup" : requested);
    if (!parsed.options.script.empty()) return platform::runScript(app, parsed.options.script);
    return app.run();
}
