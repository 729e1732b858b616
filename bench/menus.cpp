// Opening the menu screens: building and starting each scene, and the level select's worst
// case, the hand-off of all twenty results with an unlock animation due on every level (59
// writes, each committed to a real SQLite file).
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "save/PrefKeys.h"
#include "scenes/SceneCatalog.h"

namespace {

struct Bench {
    explicit Bench(const std::filesystem::path& file) : prefs(engine.addSystem<platform::PreferenceStore>(file)) {
        platform::log::setQuiet(true);
        scenes::registerAll(engine.scenes());
        scenes::createPersistentServices();
    }
    platform::Engine engine;
    platform::PreferenceStore& prefs;
};

std::filesystem::path scratchFile() {
    return std::filesystem::temp_directory_path() / ("kerbside-bench-" + std::to_string(getpid()) + ".db");
}

void removeScratch(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

void BM_OpenScreen(benchmark::State& state, const char* scene) {
    const auto file = scratchFile();
    {
        Bench b(file);
        b.prefs.setInt(save::kToggleButtons, 1);
        b.prefs.save();
        for (auto _ : state) b.engine.loadScene(scene);
    }
    removeScratch(file);
}
BENCHMARK_CAPTURE(BM_OpenScreen, main_menu, "SplashScene")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenScreen, garage, "Garage")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenScreen, level_select, "Level")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenScreen, environment, "Environment")->Unit(benchmark::kMicrosecond);

// Every level cleared and every unlock animation due: the largest burst of writes the menus make.
void BM_LevelSelectFullHandOff(benchmark::State& state) {
    const auto file = scratchFile();
    {
        Bench b(file);
        for (auto _ : state) {
            state.PauseTiming();
            b.prefs.setInt(save::kStar, 3);
            for (int level = 1; level <= save::kLastBasicLevel; ++level) {
                b.prefs.setInt(save::levelStarKey(level), 1);
                if (save::isLockable(level)) {
                    b.prefs.setInt(save::levelUnlockKey(level), 1);
                    b.prefs.setInt(save::unlockAnimKey(level), 1);
                }
            }
            b.prefs.save();
            state.ResumeTiming();
            b.engine.loadScene("Level");
        }
    }
    removeScratch(file);
}
BENCHMARK(BM_LevelSelectFullHandOff)->Unit(benchmark::kMicrosecond);

}  // namespace
