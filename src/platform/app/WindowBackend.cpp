// The windowed backend: an SDL2 window with an OpenGL 3.3 core context, the renderer, and the
// event pump. Headless runs that ask for a screenshot get the same thing off-screen (SDL's
// EGL-backed offscreen driver), so pictures are made by the very same code.
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>

#include <SDL.h>
#include <stb_image_write.h>

#include "platform/app/Backend.h"
#include "platform/app/BuildInfo.h"
#include "platform/app/CommandLine.h"
#include "platform/app/WindowPlacement.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/input/SdlEventSink.h"
#include "platform/input/SdlKeys.h"
#include "platform/input/WindowKeys.h"
#include "platform/prefs/SettingsFile.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Renderer.h"
#include "platform/system/UserFolders.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiArt.h"

namespace platform {
namespace {

// In a browser the page lays the canvas out (it fills the window, at the display's pixel ratio),
// keeps no window place, and paces the frames by its own frame callback.
#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif

class WindowBackend : public Backend {
public:
    // The UI art starts loading at once, so that it is ready by the time the window and GL are.
    WindowBackend(const Options& options, const UserFolders& folders, SettingsFile* settings, SpritePaint paint,
                  std::function<SpriteImage(int)> paintIcon)
        : options_(options),
          screenshots_(folders.screenshots()),
          settings_(settings),
          paintIcon_(std::move(paintIcon)),
          // The browser's files would each start stamp the font anew: its art is made at every start.
          art_(startLoadingUiArt(kInBrowser ? std::filesystem::path() : folders.uiArtCache(), std::move(paint))) {}

    ~WindowBackend() override {
        keepPlacement();
        if (renderer_) renderer_->releaseGl();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open() {
        offscreen_ = options_.headless;
        if (offscreen_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // The window's class (X11) and app id (Wayland) name the desktop entry, so the dock
        // shows the entry's icon and name for it; a player's own value wins.
        setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log::error(std::string(offscreen_ ? "no off-screen OpenGL: " : "no window: ") + SDL_GetError());
            return false;
        }
        initialised_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            kGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlEs ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene has its own multisampled target
        placement_ = !offscreen_ && !kInBrowser && settings_
                         ? loadWindowPlacement(*settings_, options_)
                         : WindowPlacement{options_.width, options_.height, {}, false};
        if (placement_.position && !onSomeDisplay(*placement_.position)) placement_.position.reset();
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        flags |= offscreen_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
        if (placement_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        const glm::ivec2 at = placement_.position.value_or(glm::ivec2(SDL_WINDOWPOS_CENTERED));
        window_ = SDL_CreateWindow("Kerbside", at.x, at.y, placement_.width, placement_.height, flags);
        if (!window_) {
            log::error(std::string("cannot open the window: ") + SDL_GetError());
            return false;
        }
        showIcon();
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            log::error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
            return false;
        }
        // Counted runs (tests, screenshots, benchmarks) go as fast as they can.
        if (!kInBrowser) SDL_GL_SetSwapInterval(options_.frames >= 0 ? 0 : 1);
        frameCapSeconds_ = kInBrowser ? 1.0 / 60 : swapPeriod();
        if (frameCapSeconds_ > 0)
            log::info("frames wait for the display: " + std::to_string(int(std::lround(1.0 / frameCapSeconds_))) +
                      " Hz");
        drawableSize(width_, height_);
        return true;
    }

    // How long a swap waits for the display: its refresh period when vsync took (60 Hz when the
    // display does not say), 0 when it did not (a counted run, Xvfb, a driver without it).
    double swapPeriod() const {
        if (SDL_GL_GetSwapInterval() == 0) return 0;
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
        return 1.0 / (known ? mode.refresh_rate : 60);
    }

    void install(Engine& engine) override {
        engine_ = &engine;
        renderer_ = &engine.addSystem<Renderer>(width_, height_, std::move(art_));
        renderer_->composeIntoWindow(!offscreen_);
        const std::string choice = !options_.graphics.empty() ? options_.graphics
                                   : settings_
                                       ? settings_->getString(kGraphicsSetting, std::string(GraphicsQuality::kAuto))
                                       : std::string(GraphicsQuality::kAuto);
        // Counted runs keep their starting step, so that the same run draws the same pictures.
        engine.addSystem<GraphicsQuality>(*renderer_, choice, options_.frames < 0, frameCapSeconds_);
        screenSized();
        lastFrame_ = std::chrono::steady_clock::now();
    }

    bool beginFrame(double& seconds) override {
        SDL_Event e;
        bool quit = false, hidden = false, shown = false;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (isWindowEvent(e, SDL_WINDOWEVENT_HIDDEN) || isWindowEvent(e, SDL_WINDOWEVENT_MINIMIZED)) hidden = true;
            if (isWindowEvent(e, SDL_WINDOWEVENT_SHOWN) || isWindowEvent(e, SDL_WINDOWEVENT_RESTORED)) {
                hidden = false;
                shown = true;
            }
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                const Key key = keyFromSdl(e.key.keysym.scancode);
                if (key == kFullscreenKey) toggleFullscreen();
                if (key == kScreenshotKey) screenshotPending_ = true;
                if (key == kDebugOverlayKey && renderer_) renderer_->setDebugOverlay(!renderer_->debugOverlay());
            }
            handOn(e);
        }
        if (kInBrowser) {
            if (hidden || shown) holdWhileHidden(hidden);
        } else if (hidden && !quit) {
            quit = !waitUntilShown();
        }
        const auto now = std::chrono::steady_clock::now();
        const double real = std::chrono::duration<double>(now - lastFrame_).count();
        lastFrame_ = now;
        // Counted runs step a fixed 1/60 s so that the same run draws the same pictures.
        seconds = options_.frames >= 0 ? HeadlessBackend::kFrameSeconds : real;
        if (renderer_) renderer_->setFrameTime(real);
        return !quit;
    }

    void endFrame() override {
        // A frame that drew nothing leaves the window as it is: no copy, no swap, no vsync wait.
        if (!renderer_ || renderer_->keptPicture()) return;
        // F12 saves the frame that follows the key, once one has been drawn.
        if (screenshotPending_ && renderer_->stats().frames > 0) {
            screenshotPending_ = false;
            screenshotToDataDir();
        }
        SDL_GL_SwapWindow(window_);
    }

    bool screenshot(const std::filesystem::path& file) override {
        std::vector<std::uint8_t> rgba;
        if (!renderer_ || !renderer_->readPixels(rgba)) {
            log::error("cannot save " + file.string() + ": nothing has been drawn");
            return false;
        }
        // Only where asked, and only a picture: a missing directory or another kind of file is the
        // caller's mistake, not ours to create or overwrite.
        if (const std::string unusable = unusableNewFile(file, ".png"); !unusable.empty()) {
            log::error("cannot save " + file.string() + ": " + unusable);
            return false;
        }
        // Encoded in memory and written through a new file renamed over the old, so a file or a
        // link already there is replaced whole, never written into.
        const int w = renderer_->width(), h = renderer_->height();
        std::vector<std::uint8_t> png;
        const auto append = [](void* out, void* data, int size) {
            auto* bytes = static_cast<std::uint8_t*>(data);
            static_cast<std::vector<std::uint8_t>*>(out)->insert(static_cast<std::vector<std::uint8_t>*>(out)->end(),
                                                                 bytes, bytes + size);
        };
        if (!stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4)) {
            log::error("cannot encode " + file.string());
            return false;
        }
        if (const std::string error = writeFileAtomically(file, png); !error.empty()) {
            log::error(error);
            return false;
        }
        log::info("screenshot saved to " + file.string());
        return true;
    }

private:
    static bool isWindowEvent(const SDL_Event& e, Uint8 kind) {
        return e.type == SDL_WINDOWEVENT && e.window.event == kind;
    }

    // Every event reaches the input system; size changes resize the picture first.
    void handOn(const SDL_Event& e) {
        if (isWindowEvent(e, SDL_WINDOWEVENT_SIZE_CHANGED) || isWindowEvent(e, SDL_WINDOWEVENT_RESIZED)) resized();
        if (SdlEventSink* sink = engine_ ? engine_->system<SdlEventSink>() : nullptr) sink->handle(e);
    }

    // A hidden or minimised window is a phone app sent to the background: no frames run, so
    // the countdown and the physics stand still, and the sound card falls silent until the
    // window shows again. Counted runs (tests, screenshots) never wait. False on quit.
    bool waitUntilShown() {
        if (options_.frames >= 0 || offscreen_) return true;
        log::info("window hidden: the game waits");
        AudioDevice* audio = engine_ ? engine_->system<AudioDevice>() : nullptr;
        if (audio) audio->setPaused(true);
        const auto since = std::chrono::steady_clock::now();
        bool quit = false, shown = false;
        SDL_Event e;
        while (!quit && !shown) {
            // With a timeout, so a signal's quit event is seen even where SDL's wait sleeps on it.
            if (!SDL_WaitEventTimeout(&e, 250)) continue;
            quit = e.type == SDL_QUIT;
            shown = isWindowEvent(e, SDL_WINDOWEVENT_SHOWN) || isWindowEvent(e, SDL_WINDOWEVENT_RESTORED);
            handOn(e);
        }
        if (audio) audio->setPaused(false);
        lastFrame_ = std::chrono::steady_clock::now();  // the time away is no frame time
        const double away = std::chrono::duration<double>(lastFrame_ - since).count();
        if (shown) log::info("window shown again after " + std::to_string(int(away)) + " s; the game goes on");
        return !quit;
    }

    // A browser runs no frames for a tab in the background, so the game stands still by itself;
    // the sound is held meanwhile, and the time away is no frame time.
    void holdWhileHidden(bool hidden) {
        if (hidden == pageHidden_) return;
        pageHidden_ = hidden;
        if (AudioDevice* audio = engine_ ? engine_->system<AudioDevice>() : nullptr) audio->setPaused(hidden);
        log::info(hidden ? "page hidden: the game waits" : "page shown again; the game goes on");
        lastFrame_ = std::chrono::steady_clock::now();
    }

    void drawableSize(int& w, int& h) const {
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    }

    void resized() {
        drawableSize(width_, height_);
        if (renderer_) renderer_->resize(width_, height_);
        screenSized();
    }

    // The 3D projection and the canvases' reference screen take the picture's shape.
    void screenSized() {
        Camera::setScreenSize(width_, height_);
        if (SafeArea* area = engine_ ? engine_->system<SafeArea>() : nullptr)
            area->setScreenSize({float(width_), float(height_)});
    }

    bool fullscreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

    void toggleFullscreen() {
        const bool full = fullscreen();
        if (!full) rememberWindowed();
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            log::warning(std::string("fullscreen is not available: ") + SDL_GetError());
        // Without a window manager nobody restores the old size: ask for it.
        if (full) SDL_SetWindowSize(window_, placement_.width, placement_.height);
        resized();
    }

    void rememberWindowed() {
        SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
        glm::ivec2 at;
        SDL_GetWindowPosition(window_, &at.x, &at.y);
        placement_.position = at;
    }

    // A saved place on a screen that is no longer there would open the window out of sight.
    static bool onSomeDisplay(glm::ivec2 at) {
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(i, &bounds) == 0 && at.x >= bounds.x && at.y >= bounds.y &&
                at.x < bounds.x + bounds.w && at.y < bounds.y + bounds.h)
                return true;
        }
        return false;
    }

    // The next start opens the window as the player leaves it; a --size run keeps what was saved.
    void keepPlacement() {
        if (offscreen_ || kInBrowser || !window_ || !settings_ || options_.sizeGiven) return;
        placement_.fullscreen = fullscreen();
        if (!placement_.fullscreen) rememberWindowed();
        saveWindowPlacement(*settings_, placement_);
    }

    void screenshotToDataDir() {
        std::error_code ec;
        if (screenshots_.empty() || (std::filesystem::create_directories(screenshots_, ec), ec)) {
            log::warning("no screenshot: there is no folder to keep it in");
            return;
        }
        const std::time_t t = std::time(nullptr);
        char name[64];
        std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S", std::localtime(&t));
        screenshot(unusedPath(screenshots_ / name, ".png"));  // several presses in one second keep every picture
    }

    // The game's own icon on the window, at the size window managers ask for most.
    void showIcon() {
        if (!paintIcon_ || offscreen_) return;
        constexpr int kIconSide = 64;
        SpriteImage icon = paintIcon_(kIconSide);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                                  icon.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return;
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }

    Options options_;
    std::filesystem::path screenshots_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    Engine* engine_ = nullptr;
    Renderer* renderer_ = nullptr;
    bool initialised_ = false, offscreen_ = false, screenshotPending_ = false, pageHidden_ = false;
    int width_ = 0, height_ = 0;
    SettingsFile* settings_ = nullptr;
    std::function<SpriteImage(int)> paintIcon_;
    WindowPlacement placement_;  // while full screen: the window to return to
    std::chrono::steady_clock::time_point lastFrame_;
    double frameCapSeconds_ = 0;
    std::future<std::unique_ptr<UiArt>> art_;
};

}  // namespace

std::unique_ptr<Backend> makeWindowBackend(const Options& options, const UserFolders& folders, SettingsFile* settings,
                                           SpritePaint paint, std::function<SpriteImage(int)> paintIcon) {
    auto backend = std::make_unique<WindowBackend>(options, folders, settings, std::move(paint), std::move(paintIcon));
    if (!backend->open()) {
        log::error(options.headless ? "the screenshot needs OpenGL (Mesa's EGL); none is available"
                                    : "cannot open a window; running without one");
        return nullptr;
    }
    return backend;
}

}  // namespace platform
