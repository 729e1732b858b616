// Sound costs: synthesising the catalogue at start-up, and one frame of mirroring a level's
// worth of playing sources (five cars with four engine loops and a skid each) on the loopback
// device, mixing included.
#include <benchmark/benchmark.h>

#include "content/Sounds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Scene.h"

static void BM_SynthesiseClips(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::synthesiseClips());
}
BENCHMARK(BM_SynthesiseClips)->Unit(benchmark::kMillisecond);

static void BM_AudioFrameWithLevelSources(benchmark::State& state) {
    platform::Engine engine;
    auto& library = engine.addSystem<platform::ClipLibrary>(content::synthesiseClips);
    engine.addSystem<platform::AudioDevice>(platform::AudioDevice::Output::Silent);
    engine.scenes().registerScene("Cars", [&](platform::Scene& s) {
        for (int car = 0; car < 5; ++car) {
            platform::Entity& e = s.createEntity("Car" + std::to_string(car));
            e.transform().setPosition({float(car) * 4.f, 0.f, 10.f});
            for (std::string_view clip :
                 {content::clips::kEngineLowAccel, content::clips::kEngineLowDecel, content::clips::kEngineHighAccel,
                  content::clips::kEngineHighDecel, content::clips::kSkid}) {
                auto& src = e.addComponent<platform::AudioSource>();
                src.clip = library.get(clip);
                src.loop = true;
                src.spatialBlend = 1.f;
                src.playOnAwake = true;
            }
        }
    });
    engine.loadScene("Cars");
    for (auto _ : state) engine.frame(1.0 / 60.0);
}
BENCHMARK(BM_AudioFrameWithLevelSources)->Unit(benchmark::kMicrosecond);
