// The forward renderer, an engine system drawn in the frame's render step: sun shadow map, lit
// opaque pass, skid trails, translucent pass (markers, glass), smoke, then every canvas and the
// F3 overlay on top. It needs a current OpenGL 3.3 core context for its whole life; the window
// backend calls releaseGl() before that context goes away.
#pragma once

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/render/QualityTier.h"
#include "platform/render/RenderQueue.h"
#include "platform/ui/UiArt.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

class SpriteAtlas;
class FontAtlas;
struct UiArt;

class Renderer : public EngineSystem {
public:
    struct Stats {
        std::size_t drawCalls = 0;
        std::size_t triangles = 0;
        std::size_t visible = 0, culled = 0;
        double cpuMilliseconds = 0;    // time spent in render() on this thread
        double frameMilliseconds = 0;  // the backend's frame interval
        std::uint64_t frames = 0;
    };

    // Makes the UI art itself, without a cache.
    Renderer(int width, int height, const SpritePaint& paint);
    // Takes the UI art from a loader already running (startLoadingUiArt), once the GL is set up.
    Renderer(int width, int height, std::future<std::unique_ptr<UiArt>> art);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the GL side could not be set up (logged); render() then does nothing.
    bool ok() const { return ok_; }
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void render() override;
    void sceneLoaded() override;

    // Copies the last drawn frame, UI included: rows top first, RGBA.
    bool readPixels(std::vector<std::uint8_t>& rgba);
    // Frames are composed into the current context's default framebuffer (a window's back
    // buffer); off by default (off-screen contexts have none worth drawing into), and then a frame
    // is composed only when it is read.
    void composeIntoWindow(bool on) { intoWindow_ = on; }
    // True when this frame drew nothing because it ends in a scene load: what the window shows
    // already is the picture to keep, so there is nothing to present.
    bool keptPicture() const { return keptPicture_; }
    // Waits until the GL has finished every command given so far (benchmarks).
    void finish() const;

    // The knobs of a tier, with the 3D pass drawn at `scale` of the window and scaled up (the UI
    // stays at full resolution). A scaled picture has no MSAA: it is smoothed by the upscale.
    // Starts at the high tier. False (logged, nothing changed) when the GL refuses the variant.
    bool setQuality(const QualityTier& tier, float scale);
    // Compiles what `tier` draws with, at the start of the next frame and without drawing anything
    // that shows: a software renderer otherwise compiles a tier's shaders in its first frame.
    void prepare(const QualityTier& tier) { toPrepare_ = tier; }
    const QualityTier& quality() const { return tier_; }
    // The GL's own name for itself ("llvmpipe (LLVM 15.0.6, 256 bits)" on Mesa's software path).
    const std::string& glRendererName() const { return glRenderer_; }
    float scale() const { return scale_; }
    int sceneWidth() const { return sceneWidth_; }  // of the last frame drawn
    int sceneHeight() const { return sceneHeight_; }

    void setDebugOverlay(bool on) { overlay_ = on; }
    bool debugOverlay() const { return overlay_; }
    void setFrameTime(double seconds) { stats_.frameMilliseconds = seconds * 1000.0; }
    // A line for the debug overlay's 3D view, drawn once in the coming frame.
    void debugLine(const Vec3& from, const Vec3& to, const Color& color);

    const Stats& stats() const { return stats_; }
    // Times a CPU-side buffer of the render path had to grow, since start.
    std::size_t growthCount() const;
    const RenderQueue& queue() const { return queue_; }

    // Deletes every GL object while the context is still current.
    void releaseGl();

private:
    struct Gl;
    struct Frame;
    // The passes of a frame, in order.
    Frame setUpFrame() const;
    void buildQueue(const Frame& f);
    void prepareTier(const QualityTier& tier, const Frame& f);
    void drawShadows(const Mat4& lightViewProjection, unsigned fbo, int size, std::span<const Batch> casters);
    void drawScene(const Frame& f);
    void drawOpaque(const Frame& f, unsigned shadowMap, std::span<const Batch> batches);
    void drawSky(const Frame& f);
    void drawTrails(const Frame& f);
    void resolveMultisampled();
    void drawBatches(std::span<const Batch> batches);
    void drawFx(const std::vector<FxVertex>& verts, bool round, bool lit, unsigned mode);
    // The 3D picture was drawn at a reduced scale and goes through the upscale pass.
    bool upscaled() const { return sceneWidth_ != width_ || sceneHeight_ != height_; }
    void gatherUi();
    // The 3D picture at window size with the UI over it, into the framebuffer `target`.
    void compose(unsigned target);
    void drawUiTriangles();
    void updateUiLayer();  // brings the UI layer up to this frame's draw list
    bool createTargets();  // what the tier and size need and are missing; false (logged) when refused
    void createShadowMap();

    std::unique_ptr<Gl> gl_;
    std::unique_ptr<UiArt> art_;
    SpriteAtlas* sprites_ = nullptr;  // in art_
    FontAtlas* font_ = nullptr;
    std::unique_ptr<UiDrawList> ui_;
    RenderQueue queue_;
    std::vector<FxVertex> lines_;
    std::size_t lineGrowths_ = 0;
    std::vector<UiVertex> uiLast_;  // the UI of the last frame drawn
    std::size_t uiGrowths_ = 0;
    bool layerValid_ = false;  // the UI layer holds uiLast_
    bool layerInUse_ = false;  // the last frame was composed with the layer
    int width_, height_;
    int targetWidth_ = 0, targetHeight_ = 0;            // the window size the targets were made for
    int sceneTargetWidth_ = 0, sceneTargetHeight_ = 0;  // of the scene target made
    std::string glRenderer_;
    int flushEveryDraws_ = 0;  // 0: the driver decides when to start drawing
    std::optional<QualityTier> toPrepare_;
    QualityTier tier_ = highTier();
    float scale_ = 1.f;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    bool targetsStale_ = true;  // looked over before the next frame (size or tier changed)
    bool ok_ = false;
    bool keptPicture_ = false;
    bool overlay_ = false;
    bool intoWindow_ = false;
    Stats stats_;
    char overlayText_[256] = {};
};

}  // namespace platform
