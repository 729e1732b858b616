// Input costs: a level's frame while the steering keys turn the wheel, against one with no key
// held, with the heap allocations each makes per frame (steering by keys should add none).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "content/InputBindings.h"
#include "level/LevelRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferenceStore.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Every heap allocation of this program is counted. GCC takes the replaced pair for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void buildLevel(platform::Scene& s) {
    level::LevelSpec spec;
    for (std::size_t i = 0; i < spec.players.size(); ++i) spec.players[i] = &s.createEntity("car");
    level::addLevelRig(s, spec);
}

void key(platform::InputSystem& input, SDL_Scancode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = k;
    input.handle(e);
}

// Frames of level 5, with or without a steering key held. The wheel
// goes from lock to lock: the key changes every second, so the keys always turn it.
void frames(benchmark::State& state, bool steering) {
    platform::log::setQuiet(true);
    platform::Engine engine;
    engine.addSystem<platform::PreferenceStore>();
    auto& input = engine.addSystem<platform::InputSystem>();
    input.setBindings(content::inputBindings());
    engine.scenes().registerScene("parking_lot_level05", buildLevel);
    engine.loadScene("parking_lot_level05");
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60.0);  // past the first frames' set-up
    SDL_Scancode held = SDL_SCANCODE_D;
    if (steering) key(input, held, true);
    engine.frame(1.0 / 60.0);
    long frames = 0, counted = 0;
    for (auto _ : state) {
        if (steering && ++frames % 60 == 0) {  // a key change costs its event, not counted
            key(input, held, false);
            held = held == SDL_SCANCODE_D ? SDL_SCANCODE_A : SDL_SCANCODE_D;
            key(input, held, true);
            engine.frame(1.0 / 60.0);
            continue;
        }
        const long before = allocations;
        engine.frame(1.0 / 60.0);
        counted += allocations - before;
    }
    state.counters["allocations/frame"] = benchmark::Counter(double(counted), benchmark::Counter::kAvgIterations);
    engine.scenes().unloadAll();
}

void BM_FrameOfALevelWithNoKeyHeld(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_FrameOfALevelWithNoKeyHeld)->Unit(benchmark::kMicrosecond);

void BM_FrameOfALevelSteeringByKeys(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_FrameOfALevelSteeringByKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
