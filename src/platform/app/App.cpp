// The loop: backend frame timing around Engine::frame, then the optional screenshot.
#include "platform/app/App.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/ads/OfflineAdNetwork.h"
#include "platform/app/WindowPlacement.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SettingsFile.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/ui/SafeArea.h"

namespace platform {

std::unique_ptr<Backend> makeWindowBackend(const Options& options, SettingsFile* settings,
                                           SpritePaint paint);  // WindowBackend.cpp

namespace {

#ifdef __EMSCRIPTEN__
constexpr auto kSaveJournal = PreferenceStore::Journal::Rollback;  // the browser's files share no memory
#else
constexpr auto kSaveJournal = PreferenceStore::Journal::WriteAhead;
#endif

// Every entry settings.json may hold: the engine's, then the game's. A new engine setting is one
// more row here.
SettingKeys knownSettings(const SettingKeys& game) {
    SettingKeys known = windowPlacementSettingKeys();
    known.push_back({kGraphicsSetting, SettingKind::Text});
    known.insert(known.end(), game.begin(), game.end());
    return known;
}

}  // namespace

App::App(Options options, GameContent content) : options_(std::move(options)) {
    dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    log::setFile(dataDir_ / "kerbside.log");
    engine_.addSystem<PreferenceStore>(dataDir_ / "prefs.db", kSaveJournal);
    auto& settings = engine_.addSystem<SettingsFile>(dataDir_ / "settings.json", knownSettings(content.settingKeys));
    engine_.addSystem<PhysicsWorld>();
    engine_.addSystem<ClipLibrary>(std::move(content.makeSounds));
    engine_.addSystem<SafeArea>().setScreenSize({float(options_.width), float(options_.height)});
    // Before the backend installs: the window hands its events to this sink.
    auto& input = engine_.addSystem<InputSystem>();
    input.setWindowSize({float(options_.width), float(options_.height)});
    input.setBindings(std::move(content.bindings));
    engine_.addSystem<ads::OfflineAdNetwork>(std::move(content.houseAds));  // no traffic: house ads only
    // A headless run that asks for a screenshot draws off-screen through the window backend.
    if (!options_.headless || !options_.screenshot.empty())
        backend_ = makeWindowBackend(options_, &settings, std::move(content.paintSprites));
    const bool windowed = backend_ != nullptr && !options_.headless;
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>();
    backend_->install(engine_);
    const bool audible = windowed && !options_.headless && !options_.mute;
    engine_.addSystem<AudioDevice>(audible ? AudioDevice::Output::Speakers : AudioDevice::Output::Silent);
}

App::~App() { log::setFile({}); }

bool App::step() {
    double seconds = 0;
    if (!backend_->beginFrame(seconds)) return false;
    engine_.frame(seconds);
    backend_->endFrame();
    if (!shownFirstFrame_) {
        // Start-up time, and a stamp on the system-wide monotonic clock for a benchmark that
        // started this process to compare with.
        shownFirstFrame_ = true;
        const auto now = std::chrono::steady_clock::now();
        log::info(
            "first frame shown " +
            std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now - started_).count()) +
            " ms after the game started (monotonic clock " +
            std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count()) +
            " us)");
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// The browser owns the loop: each of its frame callbacks runs one frame. The call never returns
// (the caller's stack stays as it is, so what it holds lives on); the run ends by stopping the
// callbacks, with the page left showing the last frame.
int App::run(const std::function<bool()>& stop) {
    stop_ = stop;
    emscripten_set_main_loop_arg([](void* app) { static_cast<App*>(app)->browserFrame(); }, this, 0, true);
    return 0;
}

void App::browserFrame() {
    if (options_.frames >= 0 && framesRun_++ >= options_.frames) return emscripten_cancel_main_loop();
    if (!step() || (stop_ && stop_())) emscripten_cancel_main_loop();
}
#else
int App::run(const std::function<bool()>& stop) {
    for (long n = 0; options_.frames < 0 || n < options_.frames; ++n) {
        if (!step()) break;
        if (stop && stop()) break;
    }
    if (!options_.screenshot.empty() && !backend_->screenshot(options_.screenshot)) return 1;
    return 0;
}
#endif

}  // namespace platform
