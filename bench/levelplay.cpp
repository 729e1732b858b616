// Level play costs: one headless frame of a level's HUD and managers (countdown ticking, the
// tutorial reading its keys every frame), and building the whole rig for a level scene.
#include <benchmark/benchmark.h>

#include <array>

#include "level/LevelRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

void buildLevel(platform::Scene& s) {
    level::LevelSpec spec;
    for (std::size_t i = 0; i < spec.players.size(); ++i) spec.players[i] = &s.createEntity("car");
    for (int i = 0; i < 3; ++i) spec.markers.push_back(&level::addMarker(s, {}, "marker"));
    level::addLevelRig(s, spec);
}

void frameOf(benchmark::State& state, const char* scene) {
    platform::log::setQuiet(true);
    platform::Engine engine;
    engine.addSystem<platform::PreferenceStore>();
    engine.scenes().registerScene(scene, buildLevel);
    engine.loadScene(scene);
    for (auto _ : state) engine.frame(1.0 / 60.0);
    engine.scenes().unloadAll();
}

// Level 1 before the lesson is done: the HUD reads four keys every frame.
void BM_FrameOfTheFirstLevelDuringTheLesson(benchmark::State& state) { frameOf(state, "parking_lot_level01"); }
BENCHMARK(BM_FrameOfTheFirstLevelDuringTheLesson)->Unit(benchmark::kMicrosecond);

void BM_FrameOfALevel(benchmark::State& state) { frameOf(state, "parking_lot_level05"); }
BENCHMARK(BM_FrameOfALevel)->Unit(benchmark::kMicrosecond);

void BM_BuildAndLoadALevelRig(benchmark::State& state) {
    platform::log::setQuiet(true);
    platform::Engine engine;
    engine.addSystem<platform::PreferenceStore>();
    engine.scenes().registerScene("parking_lot_level05", buildLevel);
    for (auto _ : state) engine.loadScene("parking_lot_level05");
    engine.scenes().unloadAll();
}
BENCHMARK(BM_BuildAndLoadALevelRig)->Unit(benchmark::kMicrosecond);

}  // namespace
