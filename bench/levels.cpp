// What a level file at the loader's limits costs: level 20 with one of its lists filled to its
// limit (every entry a copy of the first, all in one spot, the costliest layout), and with every
// list at its limit at once; each run loads the scene and plays 120 headless frames with real
// physics and the silent sound device. peak_rss_mb is the process's peak so far.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/HouseAds.h"
#include "content/InputBindings.h"
#include "content/SettingKeys.h"
#include "content/Sounds.h"
#include "content/Sprites.h"
#include "level/LevelFile.h"
#include "level/LevelScene.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scenes/SceneCatalog.h"

namespace {

namespace fs = std::filesystem;
using level::LevelLimits;
using nlohmann::json;

struct List {
    const char* field;
    std::size_t limit;
};
constexpr List kLists[] = {
    {"markers", LevelLimits::kMarkers},   {"parkedCars", LevelLimits::kParkedCars},
    {"vehicles", LevelLimits::kVehicles}, {"computerCars", LevelLimits::kComputerCars},
    {"zones", LevelLimits::kZones},       {"props", LevelLimits::kProps},
    {"route", LevelLimits::kRoutePoints},
};
constexpr int kLevel = 20;
constexpr int kFrames = 120;

void fill(json& level, const List& list) {
    json entry;
    if (!level[list.field].empty())
        entry = level[list.field][0];
    else if (std::string_view(list.field) == "vehicles")
        entry = level["parkedCars"][0];
    else
        entry = {{"kind", "cone"}, {"position", level["parkedCars"][0]["position"]}};
    level[list.field] = json::array();
    for (std::size_t i = 0; i < list.limit; ++i) level[list.field].push_back(entry);
}

// A copy of data/levels with level 20 rewritten; `which` indexes kLists, or is -1 for all at once.
fs::path levelsAtLimit(int which) {
    const fs::path dir = fs::temp_directory_path() / ("kerbside-bench-limits-" + std::to_string(which));
    fs::remove_all(dir);
    fs::copy(level::levelsDirectory(), dir);
    const fs::path file = level::levelFilePath(dir, kLevel);
    json level = json::parse(std::ifstream(file));
    for (int i = 0; i < int(std::size(kLists)); ++i)
        if (which < 0 || which == i) fill(level, kLists[i]);
    std::ofstream(file) << level.dump();
    return dir;
}

void BM_LevelAtLimitLoadsAndRuns120Frames(benchmark::State& state) {
    platform::log::setQuiet(true);
    const int which = int(state.range(0));
    const fs::path levels = levelsAtLimit(which);
    const fs::path data = fs::temp_directory_path() / "kerbside-bench-limits-data";
    fs::remove_all(data);
    platform::Options o;
    o.headless = true;
    o.mute = true;
    o.dataDir = data;
    o.frames = kFrames;
    platform::App app(o, {content::paintAllSprites, content::allClips, content::houseAds(), content::inputBindings(),
                          content::settingKeys()});
    scenes::registerAll(app.engine().scenes());
    scenes::createPersistentServices();
    const std::string scene = "parking_lot_level20";
    bool built = true;
    app.engine().scenes().registerScene(
        scene, [&](platform::Scene& s) { built = level::buildLevelScene(s, kLevel, levels) && built; });
    for (auto _ : state) {
        app.engine().loadScene(scene);
        app.run();
    }
    state.SetLabel(which < 0 ? "every list" : kLists[which].field);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["built"] = built ? 1 : 0;
    app.engine().scenes().unloadAll();
    fs::remove_all(levels);
    fs::remove_all(data);
}
BENCHMARK(BM_LevelAtLimitLoadsAndRuns120Frames)
    ->DenseRange(0, int(std::size(kLists)) - 1)
    ->Arg(-1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
