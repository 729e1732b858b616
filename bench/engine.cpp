// Engine costs: one preference write plus its save, a batched paint tap with the frame end's log
// checkpoint, one frame of a 1,000-entity scene, and finding a system with others installed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

void BM_PreferenceWriteAndSave(benchmark::State& state) {
    platform::log::setQuiet(true);
    const auto dir = std::filesystem::temp_directory_path() / "kerbside-bench-prefs";
    std::filesystem::remove_all(dir);
    platform::PreferenceStore store(dir / "prefs.db");
    int i = 0;
    for (auto _ : state) {
        store.setInt("mainScore", ++i);
        benchmark::DoNotOptimize(store.save());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceWriteAndSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A paint tap as the garage saves it: four keys in one batch, then the frame end, where the log
// is checkpointed whenever it has passed its bound (so that stall is part of the figure).
void BM_PaintTapThenFrameEnd(benchmark::State& state) {
    platform::log::setQuiet(true);
    const auto dir = std::filesystem::temp_directory_path() / "kerbside-bench-paint";
    std::filesystem::remove_all(dir);
    platform::PreferenceStore store(dir / "prefs.db");
    int i = 0;
    for (auto _ : state) {
        {
            const platform::PreferenceStore::Batch tap(&store);
            store.setInt("r", ++i % 256);
            store.setInt("g", i % 7);
            store.setInt("b", i % 11);
            store.setString("playerColor", i % 2 ? "bettlesRed" : "bettlesBlue");
            store.save();
        }
        store.afterFrame();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PaintTapThenFrameEnd)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

class Drifter : public platform::Component {
public:
    void onFrame() override { transform().translate({0.f, 0.f, platform::Time::delta()}); }
    void onPhysicsStep() override { transform().rotate({0.f, 1.f, 0.f}); }
};

void BM_FrameOf1000Entities(benchmark::State& state) {
    platform::Engine engine;
    engine.scenes().registerScene("Bench", [](platform::Scene& s) {
        for (int i = 0; i < 1000; ++i) {
            platform::Entity& e = s.createEntity("e" + std::to_string(i));
            e.addComponent<Drifter>();
        }
    });
    engine.loadScene("Bench");
    for (auto _ : state) engine.frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameOf1000Entities)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every preference read, SDL event and frame finds a system; the figure must not grow with the
// number installed before it (the game installs about ten).
template <int N>
class OtherSystem : public platform::EngineSystem {};
class LookedUp : public platform::EngineSystem {};

template <int... N>
void installOthers(platform::Engine& engine, int count, std::integer_sequence<int, N...>) {
    ((N < count ? (void)engine.addSystem<OtherSystem<N>>() : void()), ...);
}

void BM_SystemLookup(benchmark::State& state) {
    platform::Engine engine;
    installOthers(engine, int(state.range(0)), std::make_integer_sequence<int, 64>{});
    engine.addSystem<LookedUp>();
    for (auto _ : state) benchmark::DoNotOptimize(engine.system<LookedUp>());
}
BENCHMARK(BM_SystemLookup)->Arg(0)->Arg(10)->Arg(64)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
