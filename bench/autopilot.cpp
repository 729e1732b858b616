// What the autopilot costs headless with real physics: the wall time to play one level from
// its scene load to the result, for a short, a reversing, a kerbside and the longest level,
// and the game time it drove (a counter), so the e2e run of all thirty can be judged.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "autopilot/AutopilotRun.h"
#include "content/HouseAds.h"
#include "content/InputBindings.h"
#include "content/SettingKeys.h"
#include "content/Sounds.h"
#include "content/Sprites.h"
#include "platform/app/App.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "scenes/SceneCatalog.h"

namespace {

void BM_AutopilotLevel(benchmark::State& state) {
    platform::log::setQuiet(true);
    const auto dir = std::filesystem::temp_directory_path() / "kerbside-bench-autopilot";
    std::filesystem::remove_all(dir);
    platform::Options o;
    o.headless = true;
    o.mute = true;
    o.dataDir = dir;
    platform::App app(o, {content::paintAllSprites, content::allClips, content::houseAds(), content::inputBindings(),
                          content::settingKeys()});
    scenes::registerAll(app.engine().scenes());
    scenes::createPersistentServices();
    const int level = int(state.range(0));
    double driven = 0.0;
    bool passed = true;
    const auto nextFrame = [&app] { return app.step(); };
    for (auto _ : state) {
        std::ostringstream out;
        const double before = platform::Time::now();
        const auto outcomes = autopilot::playLevels(app.engine(), nextFrame, {level}, out);
        driven += platform::Time::now() - before;
        passed = passed && !outcomes.empty() && outcomes.front().passed;
    }
    state.counters["game_seconds"] = benchmark::Counter(driven, benchmark::Counter::kAvgIterations);
    state.counters["passed"] = passed ? 1 : 0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutopilotLevel)->Arg(1)->Arg(6)->Arg(13)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
