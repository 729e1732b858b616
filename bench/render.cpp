// Rendering costs at 1280x720: CPU time of one frame of a full scene (all of it, and the part that
// decides what to draw), the start-up time to the first drawn frame of the main menu, and frames
// per second with Mesa's software renderer (in a window when DISPLAY is set, e.g. under
// xvfb-run; off-screen otherwise).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenGl.h"
#include "platform/render/Renderer.h"
#include "scenes/SceneCatalog.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The busiest scene available: the busiest real level (a London street) when the catalogue has
// it, else the show scene.
std::string fullScene(platform::SceneManager& scenes) {
    for (const char* name : {"parking_lot_level28", "RenderShowcase"})
        if (scenes.exists(name)) return name;
    return "RenderShowcase";
}

platform::Options benchOptions(const char* dir, bool window) {
    platform::Options o;
    o.dataDir = std::filesystem::temp_directory_path() / dir;
    o.width = kWidth;
    o.height = kHeight;
    o.frames = 0;  // counted run: fixed frame steps, no vsync
    o.mute = true;
    // Without a window the backend draws off-screen when a screenshot is wanted.
    if (!window) {
        o.headless = true;
        o.screenshot = o.dataDir / "unused.png";
    }
    return o;
}

bool haveDisplay() { return std::getenv("DISPLAY") && *std::getenv("DISPLAY"); }

// One whole frame of the full scene: game code, culling, GL submission and the GPU work itself.
void BM_FullSceneFrame(benchmark::State& state) {
    platform::log::setQuiet(true);
    platform::OffscreenGl gl(kWidth, kHeight);
    if (!gl.ok()) {
        state.SkipWithError("no OpenGL");
        return;
    }
    platform::Engine engine;
    engine.addSystem<platform::PreferenceStore>();
    auto& renderer = engine.addSystem<platform::Renderer>(kWidth, kHeight);
    scenes::registerAll(engine.scenes());
    engine.loadScene(fullScene(engine.scenes()));
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60.0);
    renderer.finish();
    double cpu = 0;
    for (auto _ : state) {
        engine.frame(1.0 / 60.0);
        cpu += renderer.stats().cpuMilliseconds;
        renderer.finish();
    }
    state.counters["render_cpu_ms"] = cpu / double(state.iterations());
    state.counters["draw_calls"] = double(renderer.stats().drawCalls);
    state.counters["triangles"] = double(renderer.stats().triangles);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    renderer.releaseGl();
}
BENCHMARK(BM_FullSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The CPU side alone: gathering, culling and batching the full scene (no GL).
void BM_FullSceneQueue(benchmark::State& state) {
    platform::log::setQuiet(true);
    platform::Engine engine;
    engine.addSystem<platform::PreferenceStore>();
    scenes::registerAll(engine.scenes());
    engine.loadScene(fullScene(engine.scenes()));
    engine.frame(1.0 / 60.0);
    platform::Camera* cam = platform::Camera::main();
    platform::ViewSetup view;
    if (cam) {
        view.view = cam->view();
        view.projection = cam->projection();
        view.eye = cam->transform().position();
        view.forward = cam->transform().forward();
    }
    const auto shadow = platform::Frustum::fromViewProjection(glm::orthoLH_NO(-40.f, 40.f, -40.f, 40.f, -100.f, 100.f));
    platform::RenderQueue queue;
    for (auto _ : state) {
        queue.build(engine.scenes(), view, &shadow);
        benchmark::DoNotOptimize(queue.drawCalls());
    }
    state.counters["renderers"] = double(queue.visibleRenderers() + queue.culledRenderers());
}
BENCHMARK(BM_FullSceneQueue)->Unit(benchmark::kMicrosecond);

// Start-up: from making the app (window or off-screen context, sprites, font, audio) to the
// first drawn frame of the main menu.
void BM_StartupToFirstMenuFrame(benchmark::State& state) {
    platform::log::setQuiet(true);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        platform::App app(benchOptions("kerbside-bench-startup", haveDisplay()));
        scenes::registerAll(app.engine().scenes());
        scenes::createPersistentServices();
        app.engine().loadScene("SplashScene");
        app.step();
        if (auto* r = app.engine().system<platform::Renderer>()) r->finish();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Frames per second of the full scene at 1280x720, presented to the window.
void BM_FramesPerSecond(benchmark::State& state) {
    platform::log::setQuiet(true);
    platform::App app(benchOptions("kerbside-bench-fps", haveDisplay()));
    auto* renderer = app.engine().system<platform::Renderer>();
    if (!renderer || !renderer->ok()) {
        state.SkipWithError("no OpenGL");
        return;
    }
    scenes::registerAll(app.engine().scenes());
    scenes::createPersistentServices();
    app.engine().loadScene(fullScene(app.engine().scenes()));
    for (int i = 0; i < 30; ++i) app.step();
    for (auto _ : state) {
        app.step();
        renderer->finish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(haveDisplay() ? "window" : "off-screen");
}
BENCHMARK(BM_FramesPerSecond)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
