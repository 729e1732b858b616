// Rendering costs at 1280x720 with Mesa's software renderer (in a window when DISPLAY is set, e.g.
// under xvfb-run; off-screen otherwise):
// - frames per second of the main menu and the busiest levels (19, 28) at every quality tier and
//   at "auto", on two cores and on seven, with the peak resident memory (VmHWM) of each run;
// - how steady "auto" is: its tier or scale changes per minute once settled, the worst frame at a
//   change, and where it ends;
// - the fixed full-window work of a frame: the level with its 3D view turned off, at 75 %;
// - start-up: process start to the first frame shown, on two cores and on seven, at a later start
//   and at the first start ever (the UI art cache made);
// - level load: from asking for a level in the main menu to that level's first frame shown;
// - CPU time of one frame of level 28 (all of it, and the part that decides what to draw).
// The fps, start-up and load figures are measured in child processes (this program again, or the
// game), so that the core count can be set with taskset before the GL starts its threads.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "content/HouseAds.h"
#include "content/InputBindings.h"
#include "content/SettingKeys.h"
#include "content/Sounds.h"
#include "content/Sprites.h"
#include "platform/app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/OffscreenGl.h"
#include "platform/render/Renderer.h"
#include "scenes/SceneCatalog.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kMeasureSeconds = 3.0;
constexpr double kAutoSettleSeconds = 8.0;  // auto starts low and may step up after seconds on target
constexpr double kSteadySettleSeconds = 30.0;
constexpr double kSteadyWatchSeconds = 60.0;
constexpr const char* kScenes[] = {"SplashScene", "parking_lot_level19", "parking_lot_level28"};
constexpr const char* kChoices[] = {"high", "medium", "low", "lowest", "auto"};

bool haveDisplay() { return std::getenv("DISPLAY") && *std::getenv("DISPLAY"); }

platform::Options benchOptions(const std::string& dir, bool window) {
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

// ---- child side: one measurement in a fresh process, printed as "name value" lines ----

// CPU seconds of this process so far, every thread (llvmpipe's too): a figure a loaded machine
// disturbs less than frames per second.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The peak resident memory of this process, in MB.
double peakResidentMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    double kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %lf", &kb) == 1) break;
    std::fclose(f);
    return kb / 1024.0;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void stepFor(platform::App& app, platform::Renderer& renderer, double duration, long* frames = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    long n = 0;
    while (seconds(start) < duration) {
        app.step();
        renderer.finish();
        ++n;
    }
    if (frames) *frames = n;
}

// `scale` above 0 overrides the tier's own 3D scale (for trying knobs by hand).
int childFps(const std::string& scene, const std::string& choice, float scale) {
    platform::Options o = benchOptions("kerbside-bench-fps", haveDisplay());
    o.graphics = choice;
    platform::App app(o, {content::paintAllSprites, content::allClips, content::houseAds(), content::inputBindings(),
                          content::settingKeys()});
    auto* renderer = app.engine().system<platform::Renderer>();
    auto* quality = app.engine().system<platform::GraphicsQuality>();
    if (!renderer || !renderer->ok() || !quality) return 1;
    quality->setAdaptive(true);  // a counted run would hold auto's starting step
    if (scale > 0) renderer->setQuality(renderer->quality(), scale);
    scenes::registerAll(app.engine().scenes());
    scenes::createPersistentServices();
    app.engine().loadScene(scene);
    stepFor(app, *renderer, choice == "auto" ? kAutoSettleSeconds : 1.0);
    long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    const double cpu = cpuSeconds();
    stepFor(app, *renderer, kMeasureSeconds, &frames);
    std::printf("fps %.2f\ncpu_ms_per_frame %.2f\nscale %.3f\nvmhwm_mb %.1f\ntier %.*s\n",
                double(frames) / seconds(start), (cpuSeconds() - cpu) * 1000.0 / double(std::max(frames, 1L)),
                double(renderer->scale()), peakResidentMb(), int(renderer->quality().name.size()),
                renderer->quality().name.data());
    return 0;
}

// "auto" left to itself for a while: every frame interval (optionally written to `seriesFile`,
// one a line in ms, with the ladder step it was drawn at), each change of step, and the worst frame among the three
// after a change (the first frames at a new step pay for whatever it needs new).
int childSteady(const std::string& scene, const std::string& seriesFile) {
    platform::Options o = benchOptions("kerbside-bench-steady", haveDisplay());
    o.graphics = "auto";
    platform::App app(o, {content::paintAllSprites, content::allClips, content::houseAds(), content::inputBindings()});
    auto* renderer = app.engine().system<platform::Renderer>();
    auto* quality = app.engine().system<platform::GraphicsQuality>();
    if (!renderer || !renderer->ok() || !quality) return 1;
    quality->setAdaptive(true);
    scenes::registerAll(app.engine().scenes());
    scenes::createPersistentServices();
    app.engine().loadScene(scene);
    while (app.engine().scenes().activeName() != scene) app.step();
    std::vector<double> series;
    std::vector<int> steps;  // the step each frame was drawn at
    series.reserve(1 << 16);
    steps.reserve(1 << 16);
    int changesWatched = 0, framesAfterChange = 0;
    double worstHitch = 0, worstFrame = 0;
    long watchedFrames = 0;
    auto last = quality->step();
    const auto start = std::chrono::steady_clock::now();
    for (double t = 0; t < kSteadySettleSeconds + kSteadyWatchSeconds; t = seconds(start)) {
        app.step();
        renderer->finish();
        const double ms = renderer->stats().frameMilliseconds;
        series.push_back(ms);
        steps.push_back(int(quality->step().value_or(0)));
        const bool watching = t >= kSteadySettleSeconds;
        if (framesAfterChange > 0) {
            worstHitch = std::max(worstHitch, ms);
            --framesAfterChange;
        }
        if (watching) {
            worstFrame = std::max(worstFrame, ms);
            ++watchedFrames;
        }
        if (quality->step() != last) {
            last = quality->step();
            framesAfterChange = 3;
            if (watching) ++changesWatched;
        }
    }
    if (!seriesFile.empty())
        if (std::FILE* f = std::fopen(seriesFile.c_str(), "w")) {
            for (std::size_t i = 0; i < series.size(); ++i) std::fprintf(f, "%.2f %d\n", series[i], steps[i]);
            std::fclose(f);
        }
    std::printf(
        "changes_per_minute %.2f\nworst_hitch_ms %.1f\nworst_frame_ms %.1f\nfps %.2f\nscale %.3f\n"
        "vmhwm_mb %.1f\ntier %.*s\n",
        changesWatched * 60.0 / kSteadyWatchSeconds, worstHitch, worstFrame,
        double(watchedFrames) / kSteadyWatchSeconds, double(renderer->scale()), peakResidentMb(),
        int(renderer->quality().name.size()), renderer->quality().name.data());
    return 0;
}

// What a frame costs without its 3D picture: the scene's camera turned off, the low tier's 75 %
// scale kept, so the clear, the upscale, the UI and the swap remain.
int childFixedWork(const std::string& scene) {
    platform::Options o = benchOptions("kerbside-bench-fixed", haveDisplay());
    o.graphics = "low";
    platform::App app(o, {content::paintAllSprites, content::allClips, content::houseAds(), content::inputBindings()});
    auto* renderer = app.engine().system<platform::Renderer>();
    if (!renderer || !renderer->ok()) return 1;
    scenes::registerAll(app.engine().scenes());
    scenes::createPersistentServices();
    app.engine().loadScene(scene);
    stepFor(app, *renderer, 1.0);
    if (platform::Camera* cam = platform::Camera::main()) cam->setEnabled(false);
    stepFor(app, *renderer, 0.5);
    long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    const double cpu = cpuSeconds();
    stepFor(app, *renderer, kMeasureSeconds, &frames);
    std::printf("triangles %zu\n", renderer->stats().triangles);
    std::printf("frames %ld\nms_per_frame %.3f\ncpu_ms_per_frame %.3f\n", frames,
                seconds(start) * 1000.0 / double(std::max(frames, 1L)),
                (cpuSeconds() - cpu) * 1000.0 / double(std::max(frames, 1L)));
    return 0;
}

// From the menu's request for a level to the level's first frame shown, as a level button does.
int childLoad(const std::string& level) {
    platform::App app(benchOptions("kerbside-bench-load", haveDisplay()),
                      {content::paintAllSprites, content::allClips, content::houseAds(), content::inputBindings(),
                       content::settingKeys()});
    auto* renderer = app.engine().system<platform::Renderer>();
    if (!renderer || !renderer->ok()) return 1;
    scenes::registerAll(app.engine().scenes());
    scenes::createPersistentServices();
    app.engine().loadScene("SplashScene");
    for (int i = 0; i < 10; ++i) app.step();
    renderer->finish();
    const auto start = std::chrono::steady_clock::now();
    app.engine().scenes().load(level);  // happens at the end of the coming frame
    while (app.engine().scenes().activeName() != level) app.step();
    const std::uint64_t loaded = renderer->stats().frames;
    while (renderer->stats().frames == loaded) app.step();  // the level's first frame
    renderer->finish();
    std::printf("load_ms %.2f\n", seconds(start) * 1000.0);
    return 0;
}

// ---- parent side ----

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

double figure(const std::string& out, const std::string& name) {
    std::smatch m;
    if (std::regex_search(out, m, std::regex(name + " ([0-9.]+)"))) return std::stod(m[1]);
    return -1;
}

std::string pinned(int cores) { return cores == 2 ? "taskset -c 0,1 " : "taskset -c 0-6 "; }
std::string self() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

void BM_Fps(benchmark::State& state, std::string scene, std::string choice, int cores) {
    for (auto _ : state) {
        const std::string out = run(pinned(cores) + self() + " --child-fps " + scene + " " + choice + " 2>/dev/null");
        const double fps = figure(out, "fps");
        if (fps < 0) {
            state.SkipWithError("the measuring process failed (no GL?)");
            return;
        }
        state.SetIterationTime(1.0 / fps);
        state.counters["fps"] = fps;
        state.counters["scale"] = figure(out, "scale");
        state.counters["cpu_ms_per_frame"] = figure(out, "cpu_ms_per_frame");
        state.counters["vmhwm_mb"] = figure(out, "vmhwm_mb");
        std::smatch m;
        if (std::regex_search(out, m, std::regex("tier (\\w+)"))) state.SetLabel("ends at " + m[1].str());
    }
}

void BM_Steady(benchmark::State& state, std::string scene, int cores) {
    for (auto _ : state) {
        const std::string out = run(pinned(cores) + self() + " --child-steady " + scene + " 2>/dev/null");
        const double fps = figure(out, "fps");
        if (fps < 0) {
            state.SkipWithError("the measuring process failed (no GL?)");
            return;
        }
        state.SetIterationTime(1.0 / fps);
        for (const char* name : {"fps", "scale", "changes_per_minute", "worst_hitch_ms", "worst_frame_ms", "vmhwm_mb"})
            state.counters[name] = figure(out, name);
        std::smatch m;
        if (std::regex_search(out, m, std::regex("tier (\\w+)"))) state.SetLabel("ends at " + m[1].str());
    }
}

void BM_FixedWork(benchmark::State& state, std::string scene, int cores) {
    for (auto _ : state) {
        const std::string out = run(pinned(cores) + self() + " --child-fixed " + scene + " 2>/dev/null");
        const double ms = figure(out, "ms_per_frame");
        if (ms < 0) {
            state.SkipWithError("the measuring process failed (no GL?)");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        state.counters["cpu_ms_per_frame"] = figure(out, "cpu_ms_per_frame");
    }
}

// Process start to the first frame shown, from the game's own stamp on the monotonic clock. A
// first start ever has no data directory, so no UI art cache, and makes it.
void BM_StartupToFirstFrame(benchmark::State& state, std::string scene, int cores, bool firstEver) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / (firstEver ? "kerbside-bench-first" : "kerbside-bench-startup"))
            .string();
    const std::string game = (std::filesystem::path(self()).parent_path().parent_path() / "kerbside").string();
    const std::string mode = haveDisplay() ? "" : " --headless --screenshot " + dir + "/unused.png";
    const std::string args =
        " --mute --data-dir " + dir + " --frames 1" + mode + (scene.empty() ? "" : " --scene " + scene);
    if (!firstEver) run(game + args + " 2>/dev/null");  // the once-per-install cache is made here
    for (auto _ : state) {
        if (firstEver) std::filesystem::remove_all(dir);
        const auto t0 = std::chrono::steady_clock::now();
        const std::string out = run(pinned(cores) + game + args + " 2>&1");
        const double shownUs = figure(out, "monotonic clock");
        if (shownUs < 0) {
            state.SkipWithError("the game did not show a frame");
            return;
        }
        const double start =
            double(std::chrono::duration_cast<std::chrono::microseconds>(t0.time_since_epoch()).count());
        state.SetIterationTime((shownUs - start) / 1e6);
    }
}

void BM_LevelLoad(benchmark::State& state, std::string level, int cores) {
    for (auto _ : state) {
        const double ms = figure(run(pinned(cores) + self() + " --child-load " + level + " 2>/dev/null"), "load_ms");
        if (ms < 0) {
            state.SkipWithError("the measuring process failed (no GL?)");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

// The busiest scene available: the busiest real level (a London street).
std::string fullScene(platform::SceneManager& scenes) {
    return scenes.exists("parking_lot_level28") ? "parking_lot_level28" : "RenderShowcase";
}

// One whole frame of the full scene at the high tier: game code, culling, GL submission and the
// GPU work itself, off-screen.
void BM_FullSceneFrame(benchmark::State& state) {
    platform::log::setQuiet(true);
    platform::OffscreenGl gl(kWidth, kHeight);
    if (!gl.ok()) {
        state.SkipWithError("no OpenGL");
        return;
    }
    platform::Engine engine;
    engine.addSystem<platform::PreferenceStore>();
    auto& renderer = engine.addSystem<platform::Renderer>(kWidth, kHeight, content::paintAllSprites);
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

void registerAll() {
    for (int cores : {2, 7}) {
        const std::string at = cores == 2 ? "/2cores" : "/7cores";
        for (const bool firstEver : {false, true}) {
            const std::string kind = firstEver ? "StartupFirstEver/" : "Startup/";
            benchmark::RegisterBenchmark((kind + "menu" + at).c_str(), BM_StartupToFirstFrame,
                                         std::string("SplashScene"), cores, firstEver)
                ->UseManualTime()
                ->Iterations(5)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((kind + "title" + at).c_str(), BM_StartupToFirstFrame, std::string(), cores,
                                         firstEver)
                ->UseManualTime()
                ->Iterations(5)
                ->Unit(benchmark::kMillisecond);
        }
        for (const char* level : {"parking_lot_level19", "parking_lot_level28"})
            benchmark::RegisterBenchmark(("LevelLoad/" + std::string(level) + at).c_str(), BM_LevelLoad,
                                         std::string(level), cores)
                ->UseManualTime()
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
        for (const char* scene : kScenes)
            for (const char* choice : kChoices)
                benchmark::RegisterBenchmark(("Fps/" + std::string(scene) + "/" + choice + at).c_str(), BM_Fps,
                                             std::string(scene), std::string(choice), cores)
                    ->UseManualTime()
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
        for (const char* scene : kScenes) {
            benchmark::RegisterBenchmark(("Steady/" + std::string(scene) + at).c_str(), BM_Steady, std::string(scene),
                                         cores)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("FixedWork/" + std::string(scene) + at).c_str(), BM_FixedWork,
                                         std::string(scene), cores)
                ->UseManualTime()
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("FullSceneFrame/high", BM_FullSceneFrame)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("FullSceneQueue", BM_FullSceneQueue)->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    platform::log::setQuiet(true);
    const std::string mode = argc >= 3 ? argv[1] : "";
    if (mode == "--child-fps" && argc >= 4) return childFps(argv[2], argv[3], argc >= 5 ? std::stof(argv[4]) : 0.f);
    if (mode == "--child-load") return childLoad(argv[2]);
    if (mode == "--child-steady") return childSteady(argv[2], argc >= 4 ? argv[3] : "");
    if (mode == "--child-fixed") return childFixedWork(argv[2]);
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
