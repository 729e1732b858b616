// Start-up cost of the synthesised sound catalogue.
#include <benchmark/benchmark.h>

#include "platform/audio/ClipLibrary.h"

static void BM_SynthesiseClips(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::synthesiseClips());
}
BENCHMARK(BM_SynthesiseClips)->Unit(benchmark::kMillisecond);
