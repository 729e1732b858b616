// The loop: backend frame timing around Engine::frame, then the optional screenshot.
#include "platform/app/App.h"

#include <ctime>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/ads/OfflineAdNetwork.h"
#include "platform/app/BuildInfo.h"
#include "platform/app/WindowPlacement.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SettingsFile.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/system/UserFolders.h"
#include "platform/ui/SafeArea.h"

namespace platform {

std::unique_ptr<Backend> makeWindowBackend(const Options& options, const UserFolders& folders, SettingsFile* settings,
                                           SpritePaint paint,
                                           std::function<SpriteImage(int)> paintIcon);  // WindowBackend.cpp

namespace {

#ifdef __EMSCRIPTEN__
constexpr auto kSaveJournal = PreferenceStore::Journal::Rollback;  // the browser's files share no memory
#else
constexpr auto kSaveJournal = PreferenceStore::Journal::WriteAhead;
#endif

// Each run opens its part of the log with what a bug report needs first.
void logRunStart(const UserFolders& folders) {
    const std::time_t now = std::time(nullptr);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&now));
    const auto shown = [](const std::filesystem::path& p) { return p.empty() ? std::string("(none)") : p.string(); };
    log::info(std::string("Kerbside ") + kGameVersion + " started " + when + "; saves in " + shown(folders.data) +
              ", settings in " + shown(folders.config) + ", cache in " + shown(folders.cache) + ", log in " +
              shown(folders.state));
}

// Every entry settings.json may hold: the engine's, the game's, and the player's keys for the
// rebindable actions. A new engine setting is one more row here.
SettingKeys knownSettings(const SettingKeys& game, const InputBindings& bindings) {
    SettingKeys known = windowPlacementSettingKeys();
    known.push_back({kGraphicsSetting, SettingKind::Text});
    known.insert(known.end(), game.begin(), game.end());
    for (const InputBindings::Rebindable& r : bindings.rebindable) known.push_back({r.setting, SettingKind::Text});
    return known;
}

}  // namespace

// Notes each completed scene load, so that the frame that first shows the scene can say it is
// ready: scripts and tests outside the process wait for that line, not for the clock.
class App::SceneLoads : public EngineSystem {
public:
    void sceneLoaded() override { pending = true; }
    bool pending = false;
};

App::App(Options options, GameContent content) : options_(std::move(options)) {
#if defined(__GLIBC__)
    // Blocks of 4 MB and more come from the system and go straight back to it. Left to itself the
    // C library raises this bar once the first big buffer is freed (the UI art cache, read at
    // start), and later big buffers then stay in its heap, where what loading frees is kept.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
    UserFolders folders = userFolders(options_.dataDir);
    prepareUserFolders(folders);
    log::setFile(folders.logFile());
    logRunStart(folders);
    if (!folders.problem.empty()) log::warning(folders.problem);
    dataDir_ = folders.data;
    // With nowhere to keep them, progress and settings live for this run only.
    if (folders.data.empty())
        engine_.addSystem<PreferenceStore>();
    else
        engine_.addSystem<PreferenceStore>(folders.saveFile(), kSaveJournal);
    SettingKeys known = knownSettings(content.settingKeys, content.bindings);
    auto& settings = folders.config.empty() ? engine_.addSystem<SettingsFile>(std::move(known))
                                            : engine_.addSystem<SettingsFile>(folders.settingsFile(), std::move(known));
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
        backend_ = makeWindowBackend(options_, folders, &settings, std::move(content.paintSprites),
                                     std::move(content.paintIcon));
    const bool windowed = backend_ != nullptr && !options_.headless;
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>();
    backend_->install(engine_);
    const bool audible = windowed && !options_.headless && !options_.mute;
    engine_.addSystem<AudioDevice>(audible ? AudioDevice::Output::Speakers : AudioDevice::Output::Silent);
    sceneLoads_ = &engine_.addSystem<SceneLoads>();
}

App::~App() { log::setFile({}); }

bool App::step() {
    double seconds = 0;
    if (!backend_->beginFrame(seconds)) return false;
    const bool sceneJustLoaded = std::exchange(sceneLoads_->pending, false);
    engine_.frame(seconds);
    backend_->endFrame();
    // A frame that ends in another load drew nothing of this scene: the next one is announced.
    if (sceneJustLoaded && !sceneLoads_->pending) log::info("scene ready: " + engine_.scenes().activeName());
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
        if (!step() || engine_.quitRequested()) break;
        if (stop && stop()) break;
    }
    if (!options_.screenshot.empty() && !backend_->screenshot(options_.screenshot)) return 1;
    return 0;
}
#endif

}  // namespace platform
