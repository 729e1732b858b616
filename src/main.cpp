// Kerbside entry point: parse the command line, register the scenes, run the loop.
#include <iostream>

#include "autopilot/AutopilotRun.h"
#include "content/AppIcon.h"
#include "content/HouseAds.h"
#include "content/InputBindings.h"
#include "content/SettingKeys.h"
#include "content/Sounds.h"
#include "content/Sprites.h"
#include "platform/app/App.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/Log.h"
#include "platform/system/GameDataDir.h"
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"
#include "scenes/SceneCatalog.h"

// Exit codes: 2 for a command line that can't be used, 1 for missing game data or an autopilot
// series that did not pass, 0 for help, version and a passed series; otherwise the code the run
// itself returns. Each early return comes before the window loop starts.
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
    if (parsed.options.version) {
        std::cout << platform::versionText();
        return 0;
    }
    // Looked up only after help and version have been answered, so both work on a machine without
    // the game data.
    if (const platform::GameDataLookup data = platform::gameData(); data.dir.empty()) {
        std::cerr << "kerbside: " << data.error << "\n";
        return 1;
    }
    platform::App app(parsed.options, {content::paintAllSprites, content::allClips, content::houseAds(),
                                       content::inputBindings(), content::settingKeys(), content::paintAppIcon});
    platform::SceneManager& sceneManager = app.engine().scenes();
    scenes::registerAll(sceneManager);

    const std::string& requested = parsed.options.scene;
    // Can only be asked once registerAll has filled the scene manager. An empty name means no
    // scene was requested and is not an error.
    if (!requested.empty() && !sceneManager.exists(requested)) {
        std::cerr << "kerbside: there is no scene named \"" << requested << "\"\n";
        return 2;
    }
    const platform::Options& o = parsed.options;
    if (o.autopilot) {
        // Level 0 stands for "no level given", so autopilot needs either a level or --all.
        if (o.level == 0 && !o.allLevels) {
            std::cerr << "kerbside: --autopilot needs --level N or --all\n";
            return 2;
        }
        std::vector<int> levels;
        // Both bounds switch together: --level 7 runs from 7 to 7 and yields one entry, --all runs
        // from kFirstLevel to kLastLevel.
        for (int n = o.allLevels ? save::kFirstLevel : o.level; n <= (o.allLevels ? save::kLastLevel : o.level); ++n)
            levels.push_back(n);
        scenes::createPersistentServices();
        autopilot::LevelSeries series(app.engine(), levels, std::cout);
        const int code = app.run([&series] { return series.afterFrame(); });
        series.abandon();  // a run ended mid-level (the window closed, a signal) writes it down as stopped
        // A failing run code wins over the series result; the series decides between 0 and 1 only
        // when the run itself returned 0.
        return code != 0 ? code : series.passed() ? 0 : 1;
    }
    // A level takes precedence over a scene name given with it. With neither, start stays empty,
    // the services are not created here and the startup scene is loaded.
    const std::string start = o.level > 0 ? save::levelSceneName(o.level) : requested;
    if (!start.empty()) scenes::createPersistentServices();
    app.engine().loadScene(start.empty() ? names::kStartupScene : start);
    if (!parsed.options.script.empty())
        return platform::runScript(app, parsed.options.script, {parsed.options.jitter, parsed.options.seed});
    return app.run();
}
