// GL side of the renderer. Scenes are drawn into the tier's target (4x multisampled at the high
// tier, its bottom-left corner at a reduced scale, so a change of scale needs no new target) and
// resolved. A scaled view goes into the window in one full-screen pass with the UI layer, which is
// redrawn only where the UI changed; a full-scale one is copied there and the UI drawn over it (a
// screenshot composes into a target of its own). Meshes are uploaded on first use and dropped when
// nothing holds them any more.
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/physics/DebugDraw.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/Shaders.h"
#include "platform/render/UiCover.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/UiArt.h"
#include "platform/ui/UiDrawList.h"

namespace platform {
namespace {

constexpr float kShadowRadius = 32.f;  // metres of world around the view that get shadows
constexpr float kShadowDepth = 220.f;
// A software renderer starts drawing a pass only once it is flushed, and the app thread that
// prepares the next draws waits meanwhile: handed over every few draws, its threads draw one piece
// while the next is prepared (a quarter more frames in a city street on seven cores).
constexpr int kSoftwareFlushDraws = 8;
constexpr float kSunBrightness = 2.6f;  // linear sun colour scale for intensity 1
// Applied to the sky and the ground ambient alike, on top of the light's ambient intensity.
constexpr float kSkyBrightness = 1.25f;

// Approximates the sRGB curve with a power of 2.2 and drops alpha. The scale is applied after the
// curve: 0.5 becomes about 0.218, and with a scale of 2.6 about 0.57.
Vec3 toLinear(const Color& c, float scale = 1.f) {
    return Vec3(std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)) * scale;
}

// A framebuffer with `depth` as its only attachment: no colour is written.
void attachDepthOnly(GLuint fbo, GLuint depth) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

struct Program {
    GLuint id = 0;
    std::vector<std::pair<std::string, GLint>> uniforms;
    bool build(const char* vs, const char* fs, const char* name) { return build(vs, fs, {}, name); }
    bool build(const char* vs, const char* fs, const std::string& defines, const char* name) {
        std::string err;
        id =
            shaders::buildProgram(vs, fs, kGlEs ? shaders::Dialect::Es300 : shaders::Dialect::Desktop330, err, defines);
        if (!id) {
            log::error(std::string("shader ") + name + " does not build: " + err);
            return false;
        }
        GLint count = 0;
        glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i) {
            char uname[128];
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(id, GLuint(i), sizeof uname, nullptr, &size, &type, uname);
            uniforms.emplace_back(uname, glGetUniformLocation(id, uname));
        }
        return true;
    }
    // Location of a uniform; -1 (ignored by GL) when the compiler dropped it. Looked up by
    // plain comparison, so a frame's lookups never build a string.
    GLint at(std::string_view name) const {
        for (const auto& [n, location] : uniforms)
            if (n == name) return location;
        return -1;
    }
};

// The weak pointer lets the cache notice a mesh's end without prolonging its life. The GL names
// are freed by hand in upload(), sceneLoaded() and releaseGl().
struct GpuMesh {
    std::weak_ptr<const void> owner;  // expires with the mesh
    GLuint vao = 0, vbo = 0, ibo = 0;
};

// One float vertex attribute of an interleaved layout.
void attribute(GLuint location, int components, std::size_t stride, std::size_t offset) {
    // Writes into the bound vertex array and records the buffer bound to GL_ARRAY_BUFFER at this
    // moment, so both must be bound first.
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, GLsizei(stride),
                          reinterpret_cast<const void*>(offset));
}

void clampedFilter(GLenum minFilter, GLenum magFilter = GL_LINEAR) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A depth texture that shadow lookups compare against, `size` texels a side.
GLuint makeShadowTexture(int size) {
    GLuint map = 0;
    glGenTextures(1, &map);
    glBindTexture(GL_TEXTURE_2D, map);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    clampedFilter(GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return map;
}

// Blended over what is drawn, without depth writes, both faces: the trails and the translucent
// pass after them.
void translucentState() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}

// Immutable storage where the GL has it (every GLES 3 and Mesa's desktop drivers): the whole
// chain is made at once, so the driver never keeps a copy of the first level beside the
// finished texture (5 MB of the sprites' on a software renderer).
bool haveTextureStorage() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
#endif
}

struct TextureLevel {
    int width, height;
    const void* pixels;
};

// Into the bound 2D texture: level 0 first, each next one half the size.
void uploadTexture(GLenum internalFormat, GLenum format, const std::vector<TextureLevel>& levels) {
    const bool storage = haveTextureStorage();
    if (storage)
        glTexStorage2D(GL_TEXTURE_2D, GLsizei(levels.size()), internalFormat, levels[0].width, levels[0].height);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const TextureLevel& l = levels[i];
        if (storage)
            glTexSubImage2D(GL_TEXTURE_2D, GLint(i), 0, 0, l.width, l.height, format, GL_UNSIGNED_BYTE, l.pixels);
        else
            glTexImage2D(GL_TEXTURE_2D, GLint(i), GLint(internalFormat), l.width, l.height, 0, format, GL_UNSIGNED_BYTE,
                         l.pixels);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels.size()) - 1);
}

// Uploads a frame's worth of data to a streaming buffer, growing it (doubling) when short. The
// old storage is orphaned first, so the driver never waits for last frame's draws to finish.
void streamUpload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // With a capacity of 1000 bytes, a request for 1200 grows it to 2000 and one for 3000 to
    // exactly 3000. The buffer keeps its name, so vertex arrays that refer to it remain valid.
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

// Points locations 4 to 10 at one InstanceData: four columns of the model matrix, then color,
// emission and params, 16 bytes each. The stride is 112 bytes, so instance 3 starts at byte 336.
// The mesh's vertex array and the instance buffer must be bound.
void setInstanceAttributes(std::size_t firstInstance) {
    const std::size_t base = firstInstance * sizeof(InstanceData);
    for (GLuint k = 0; k < 7; ++k) {
        glVertexAttribPointer(4 + k, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + k * 16));
    }
}

// Physics draws its debug view (trigger boxes, wheel rays, contacts) through this.
class LineSink : public DebugDraw {
public:
    // Keeps just a reference; render() makes one on the stack for the length of the physics call.
    explicit LineSink(Renderer& r) : r_(r) {}
    void line(const Vec3& from, const Vec3& to, const Color& color) override { r_.debugLine(from, to, color); }

private:
    Renderer& r_;
};

}  // namespace

struct Renderer::Gl {
    Program shadow, fx, sky, ui, compose, upscale;         // upscale: compose without the UI layer
    std::unordered_map<std::string, Program> litVariants;  // by their define lines
    Program* lit = nullptr;                                // the current tier's
    // The window-sized scene target without MSAA, sampled by the compose pass; it has its own
    // depth unless the 3D view is drawn into the multisampled target and resolved into it.
    GLuint sceneFbo = 0, sceneTexture = 0, sceneDepth = 0;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    GLuint uiFbo = 0, uiTexture = 0;  // the UI layer, premultiplied
    GLuint shadowFbo = 0, shadowMap = 0;
    int shadowSize = 0;
    GLuint instanceVbo = 0;
    std::size_t instanceCapacity = 0;
    GLuint fxVao = 0, fxVbo = 0;
    std::size_t fxCapacity = 0;
    GLuint uiVao = 0, uiVbo = 0;
    std::size_t uiCapacity = 0;
    GLuint coverVao = 0, coverVbo = 0;  // the compose pass's quads
    std::size_t coverCapacity = 0;
    UiCover cover;
    GLuint spriteTexture = 0, fontTexture = 0;
    int samples = 1, maxSamples = 1;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    bool released = false;

    // The lit program for a tier's shadow taps and specular, built the first time it is asked for.
    Program* litVariant(const QualityTier& tier) {
        // The define text is the key, so tiers that agree on taps and specular share one program.
        const std::string defines = shaders::litDefines(tier.shadowTaps, tier.specular);
        if (auto it = litVariants.find(defines); it != litVariants.end()) return &it->second;
        Program p;
        // A failed build is not stored, so the next request for this variant compiles again.
        if (!p.build(shaders::kLitVertex, shaders::kLitFragment, defines, "lit")) return nullptr;
        // Pointers to elements of an unordered_map survive later inserts, which is why `lit` may
        // point into it while more variants are added.
        return &litVariants.emplace(defines, p).first->second;
    }

    // Returns the mesh's GPU copy, making it on first use. The address alone is no proof of
    // identity, as a new mesh can be allocated where an old one was; the entry counts only while
    // its owner lives. Cached data is not compared, so a mesh edited in place keeps its old
    // upload. Making a copy leaves no vertex array bound.
    GpuMesh& upload(const Mesh& mesh, const MeshHandle* handle) {  // handle: never null
        auto it = meshes.find(&mesh);
        if (it != meshes.end() && !it->second.owner.expired()) return it->second;
        if (it != meshes.end()) {  // a new mesh where a freed one lived
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            meshes.erase(it);
        }
        GpuMesh g;
        g.owner = *handle;
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                     GL_STATIC_DRAW);
        attribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
        attribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
        attribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
        attribute(3, 4, sizeof(Vertex), offsetof(Vertex, color));
        glGenBuffers(1, &g.ibo);
        // The index buffer binding belongs to the vertex array, so it is made while that is bound
        // and is not undone before the array is released.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // From here the attribute calls must refer to the shared instance buffer and no longer to
        // the mesh's vertices.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (GLuint k = 0; k < 7; ++k) {
            glEnableVertexAttribArray(4 + k);
            // A divisor of 1 advances these attributes once per instance; with 0 they would
            // advance with each vertex.
            glVertexAttribDivisor(4 + k, 1);
        }
        // A starting point only: drawBatches() moves the pointers to its own first instance before
        // it draws.
        setInstanceAttributes(0);
        glBindVertexArray(0);
        return meshes.emplace(&mesh, g).first->second;
    }
};

// A deferred task runs inside art.get(), on the constructing thread, and not at all if the
// programs fail to build first. The paint is captured by value, so it need not outlive this call.
Renderer::Renderer(int width, int height, const SpritePaint& paint)
    : Renderer(width, height, std::async(std::launch::deferred, [paint] { return loadUiArt({}, paint); })) {}

Renderer::Renderer(int width, int height, std::future<std::unique_ptr<UiArt>> art)
    : gl_(std::make_unique<Gl>()),
      ui_(std::make_unique<UiDrawList>()),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)) {
    lines_.reserve(4096);
    uiLast_.reserve(6 * 4096);
    Gl& g = *gl_;
    if (!g.shadow.build(shaders::kShadowVertex, shaders::kShadowFragment, "shadow") ||
        !g.fx.build(shaders::kFxVertex, shaders::kFxFragment, "fx") ||
        !g.sky.build(shaders::kSkyVertex, shaders::kSkyFragment, "sky") ||
        !g.ui.build(shaders::kUiVertex, shaders::kUiFragment, "ui") ||
        !g.compose.build(shaders::kComposeVertex, shaders::kComposeFragment, "compose") ||
        !g.upscale.build(shaders::kComposeVertex, shaders::kComposeFragment, "#define UI_LAYER 0\n", "upscale"))
        return;
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    g.maxSamples = std::max(maxSamples, 1);

    glGenBuffers(1, &g.instanceVbo);
    // Particles, trails and debug lines share one vertex layout.
    glGenVertexArrays(1, &g.fxVao);
    glBindVertexArray(g.fxVao);
    glGenBuffers(1, &g.fxVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.fxVbo);
    attribute(0, 3, sizeof(FxVertex), offsetof(FxVertex, position));
    attribute(1, 2, sizeof(FxVertex), offsetof(FxVertex, uv));
    attribute(2, 4, sizeof(FxVertex), offsetof(FxVertex, color));
    glGenVertexArrays(1, &g.uiVao);
    glBindVertexArray(g.uiVao);
    glGenBuffers(1, &g.uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
    attribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
    attribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
    attribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
    attribute(3, 1, sizeof(UiVertex), offsetof(UiVertex, mode));
    glGenVertexArrays(1, &g.coverVao);
    glBindVertexArray(g.coverVao);
    glGenBuffers(1, &g.coverVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.coverVbo);
    attribute(0, 2, sizeof(Vec2), 0);
    glBindVertexArray(0);

    // Sprites (with the mip levels made on the CPU) and glyphs, made once and uploaded once; the
    // CPU copies go once uploaded.
    art_ = art.get();
    sprites_ = &art_->sprites;
    font_ = &art_->font;
    std::vector<TextureLevel> levels{{sprites_->width(), sprites_->height(), sprites_->pixels().data()}};
    for (const auto& pixels : sprites_->mipLevels())
        levels.push_back({std::max(levels.back().width / 2, 1), std::max(levels.back().height / 2, 1), pixels.data()});
    glGenTextures(1, &g.spriteTexture);
    glBindTexture(GL_TEXTURE_2D, g.spriteTexture);
    uploadTexture(GL_RGBA8, GL_RGBA, levels);
    clampedFilter(GL_LINEAR_MIPMAP_LINEAR);
    sprites_->releasePixels();
    glGenTextures(1, &g.fontTexture);
    glBindTexture(GL_TEXTURE_2D, g.fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t blank = 0;
    uploadTexture(GL_R8, GL_RED,
                  {{std::max(font_->width(), 1), std::max(font_->height(), 1),
                    font_->loaded() ? font_->pixels().data() : &blank}});
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    clampedFilter(GL_LINEAR);
    font_->releasePixels();

    // The targets are made at the first frame, at the size and tier it has by then.
    ok_ = true;
    glRenderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    flushEveryDraws_ = softwareRenderer(glRenderer_) ? kSoftwareFlushDraws : 0;
    log::info("renderer: " + glRenderer_ + ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
              std::to_string(g.maxSamples) + "x MSAA at most");
}

Renderer::~Renderer() { releaseGl(); }

void Renderer::releaseGl() {
    if (!gl_ || gl_->released) return;
    Gl& g = *gl_;
    g.released = true;
    if (!g.shadow.id) return;  // never got as far as GL objects worth freeing
    for (auto& [mesh, m] : g.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    g.meshes.clear();
    for (GLuint p : {g.shadow.id, g.fx.id, g.sky.id, g.ui.id, g.compose.id, g.upscale.id})
        if (p) glDeleteProgram(p);
    for (auto& [defines, p] : g.litVariants) glDeleteProgram(p.id);
    g.litVariants.clear();
    g.lit = nullptr;
    const GLuint buffers[] = {g.instanceVbo, g.fxVbo, g.uiVbo, g.coverVbo};
    glDeleteBuffers(4, buffers);
    const GLuint vaos[] = {g.fxVao, g.uiVao, g.coverVao};
    glDeleteVertexArrays(3, vaos);
    const GLuint textures[] = {g.shadowMap, g.spriteTexture, g.fontTexture, g.uiTexture, g.sceneTexture};
    glDeleteTextures(5, textures);
    const GLuint rbs[] = {g.msaaColor, g.msaaDepth, g.sceneDepth};
    glDeleteRenderbuffers(3, rbs);
    const GLuint fbos[] = {g.sceneFbo, g.msaaFbo, g.uiFbo, g.shadowFbo};
    glDeleteFramebuffers(4, fbos);
    ok_ = false;
}

namespace {

// `filter` GL_NEAREST for a target read texel for texel: one fetch where linear takes four.
GLuint colourTexture(int width, int height, GLenum filter) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    clampedFilter(filter, filter);
    return t;
}

GLuint renderbuffer(GLenum format, int samples, int width, int height) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return rb;
}

bool complete(GLuint fbo, const char* name) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    log::error(std::string("the ") + name + " target cannot be made (framebuffer status " + std::to_string(status) +
               ")");
    return false;
}

void deleteTarget(GLuint& fbo, GLuint& texture, GLuint& colour, GLuint& depth) {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &texture);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    fbo = texture = colour = depth = 0;
}

}  // namespace

// Only what the tier uses is kept: the multisampled pair exists at the MSAA tiers alone, and
// there the single-sampled target, a resolve target then, goes without depth; the UI layer exists
// only where the 3D view is scaled. The scene target is as big as the tier's own scale needs, and
// the controller moves the scale only downwards from there within a tier, so the scale moves
// without new targets and a scaled tier keeps no window-sized one.
bool Renderer::createTargets() {
    Gl& g = *gl_;
    targetsStale_ = false;
    sceneWidth_ = std::max(1, int(std::lround(float(width_) * scale_)));
    sceneHeight_ = std::max(1, int(std::lround(float(height_) * scale_)));
    const int samples = scale_ < 1.f ? 1 : std::clamp(tier_.samples, 1, g.maxSamples);
    // One pixel over the view's share, for the upscale's filter at the top and right edges.
    const float capacity = std::max(tier_.scale, scale_);
    const int sceneTargetWidth = std::min(width_, int(std::ceil(float(width_) * capacity)) + 1);
    const int sceneTargetHeight = std::min(height_, int(std::ceil(float(height_) * capacity)) + 1);
    const bool sizeChanged = width_ != targetWidth_ || height_ != targetHeight_;
    GLuint none = 0;
    if (sceneTargetWidth != sceneTargetWidth_ || sceneTargetHeight != sceneTargetHeight_ || samples != g.samples) {
        deleteTarget(g.sceneFbo, g.sceneTexture, none, g.sceneDepth);
        deleteTarget(g.msaaFbo, none, g.msaaColor, g.msaaDepth);
    }
    if (sizeChanged || !upscaled()) {
        deleteTarget(g.uiFbo, g.uiTexture, none, none);
        layerValid_ = layerInUse_ = false;
    }
    targetWidth_ = width_;
    targetHeight_ = height_;
    sceneTargetWidth_ = sceneTargetWidth;
    sceneTargetHeight_ = sceneTargetHeight;
    g.samples = samples;
    bool ok = true;
    if (!g.sceneFbo) {
        glGenFramebuffers(1, &g.sceneFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo);
        g.sceneTexture = colourTexture(sceneTargetWidth, sceneTargetHeight, GL_LINEAR);  // filtered up
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.sceneTexture, 0);
        if (samples == 1) {
            g.sceneDepth = renderbuffer(GL_DEPTH_COMPONENT24, 1, sceneTargetWidth, sceneTargetHeight);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.sceneDepth);
        }
        ok = complete(g.sceneFbo, "scene");
    }
    if (samples > 1 && !g.msaaFbo) {
        glGenFramebuffers(1, &g.msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, g.msaaFbo);
        g.msaaColor = renderbuffer(GL_RGBA8, samples, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.msaaColor);
        g.msaaDepth = renderbuffer(GL_DEPTH_COMPONENT24, samples, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.msaaDepth);
        ok = ok && complete(g.msaaFbo, "multisampled scene");
    }
    if (upscaled() && !g.uiFbo) {
        glGenFramebuffers(1, &g.uiFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, g.uiFbo);
        g.uiTexture = colourTexture(width_, height_, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.uiTexture, 0);
        ok = ok && complete(g.uiFbo, "UI");
    }
    if (tier_.shadowTaps == 0 ? g.shadowMap != 0 : tier_.shadowSize != g.shadowSize) createShadowMap();
    return ok;
}

// Shadow map with hardware comparison: linear filtering gives each tap a 2x2 blend. A tier
// without shadows keeps none.
void Renderer::createShadowMap() {
    Gl& g = *gl_;
    glDeleteTextures(1, &g.shadowMap);
    g.shadowMap = 0;
    g.shadowSize = tier_.shadowTaps > 0 ? tier_.shadowSize : 0;
    if (g.shadowSize == 0) return;
    if (!g.shadowFbo) glGenFramebuffers(1, &g.shadowFbo);
    g.shadowMap = makeShadowTexture(g.shadowSize);
    attachDepthOnly(g.shadowFbo, g.shadowMap);
}

bool Renderer::setQuality(const QualityTier& tier, float scale) {
    scale = std::clamp(scale, 0.25f, 1.f);
    if (!ok_) return false;
    Program* lit = gl_->litVariant(tier);
    if (!lit) return false;
    tier_ = tier;
    scale_ = scale;
    gl_->lit = lit;
    targetsStale_ = true;  // looked over at the next frame: most changes need nothing new
    return true;
}

// Only notes the new size: however many resizes arrive between two frames, the targets are rebuilt
// once. An unchanged size costs nothing.
void Renderer::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    targetsStale_ = true;
}

void Renderer::sceneLoaded() {
    if (!ok_) return;
    for (auto it = gl_->meshes.begin(); it != gl_->meshes.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = gl_->meshes.erase(it);
        } else {
            ++it;
        }
    }
#if defined(__GLIBC__)
    // What the last scene and the uploads before it freed (meshes, the GL's copies of them, the
    // atlas's CPU copy) goes back to the system: the C library keeps freed heap pages otherwise.
    malloc_trim(0);
#endif
}

void Renderer::debugLine(const Vec3& from, const Vec3& to, const Color& color) {
    // Both vertices are considered at once, so a line counts as at most one growth.
    if (lines_.size() + 2 > lines_.capacity()) ++lineGrowths_;
    lines_.push_back({from, {0, 0}, {color.r, color.g, color.b, color.a}});
    lines_.push_back({to, {0, 0}, {color.r, color.g, color.b, color.a}});
}

std::size_t Renderer::growthCount() const {
    return queue_.growthCount() + ui_->growthCount() + lineGrowths_ + uiGrowths_;
}

void Renderer::drawBatches(std::span<const Batch> batches) {
    Gl& g = *gl_;
    for (const Batch& b : batches) {
        GpuMesh& m = g.upload(*b.mesh, b.handle);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
        setInstanceAttributes(b.firstInstance);
        const Submesh sub = b.mesh->submeshes.empty() ? Submesh{0, std::uint32_t(b.mesh->indices.size())}
                                                      : b.mesh->submeshes[b.submesh];
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(std::size_t(sub.firstIndex) * sizeof(std::uint32_t)),
                                GLsizei(b.instanceCount));
        ++stats_.drawCalls;
        stats_.triangles += sub.indexCount / 3 * b.instanceCount;
        if (flushEveryDraws_ > 0 && stats_.drawCalls % std::size_t(flushEveryDraws_) == 0) glFlush();
    }
}

// The fx program must be in use, because glUniform writes to the current program. Trails,
// particles and debug lines pass through one buffer in turn; streamUpload() gives each call fresh
// storage, so a later upload does not disturb an earlier draw.
void Renderer::drawFx(const std::vector<FxVertex>& verts, bool round, bool lit, unsigned mode) {
    if (verts.empty()) return;
    Gl& g = *gl_;
    glUniform1f(g.fx.at("uRound"), round ? 1.f : 0.f);
    glUniform1f(g.fx.at("uLit"), lit ? 1.f : 0.f);
    glBindVertexArray(g.fxVao);
    streamUpload(g.fxVbo, g.fxCapacity, verts.data(), verts.size() * sizeof(FxVertex));
    glDrawArrays(GLenum(mode), 0, GLsizei(verts.size()));
    ++stats_.drawCalls;
    if (mode == GL_TRIANGLES) stats_.triangles += verts.size() / 3;
}

// What every pass of one frame shares: the view, the sun and its shadow volume, the lighting.
struct Renderer::Frame {
    Camera* cam = nullptr;
    Color clear;
    int viewWidth = 0, viewHeight = 0;
    ViewSetup view;
    Mat4 viewProjection{1.f};
    Light* sun = nullptr;
    Vec3 sunDir{0.f};
    bool shadows = false;
    int shadowSize = 1;
    Mat4 lightViewProjection{1.f};
    Vec3 sunColor{0.f}, sky{0.f}, ground{0.f}, fogColor{0.f};
    float fog = 0.f;
};

void Renderer::render() {
    keptPicture_ = false;
    if (!ok_) return;
    // A frame that ends in a scene load would draw a scene about to go, at the cost of a whole
    // frame between the player's tap and the new scene: the window keeps its last picture
    // instead. The first frame is always drawn, so there is a picture to keep.
    if (stats_.frames > 0 && Engine::current().scenes().loadPending()) {
        keptPicture_ = true;
        lines_.clear();
        return;
    }
    // The lit program of the tier the first frame has: a start at a cheaper tier never builds
    // the full picture's, which a software renderer keeps megabytes of.
    if (!gl_->lit && !(gl_->lit = gl_->litVariant(tier_))) {
        ok_ = false;
        return;
    }
    if (targetsStale_ && !createTargets()) {
        ok_ = false;
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    stats_.drawCalls = 0;
    stats_.triangles = 0;
    Camera::setScreenSize(width_, height_);

    const Frame frame = setUpFrame();
    buildQueue(frame);
    if (toPrepare_) {
        prepareTier(*toPrepare_, frame);
        toPrepare_.reset();
    }
    if (frame.shadows) drawShadows(frame.lightViewProjection, gl_->shadowFbo, gl_->shadowSize, queue_.shadowCasters());
    drawScene(frame);
    lines_.clear();
    resolveMultisampled();
    gatherUi();
    if (upscaled()) updateUiLayer();
    // Into the window the picture goes at once; off-screen it is composed only when read.
    if (intoWindow_) compose(0);
    stats_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    ++stats_.frames;
}

Renderer::Frame Renderer::setUpFrame() const {
    const Gl& g = *gl_;
    Frame f;
    f.cam = Camera::main();
    f.clear = f.cam ? f.cam->clearColor : Color{0.2f, 0.22f, 0.25f, 1.f};
    // A scaled view is drawn one pixel wider and taller than its share of the target, so that
    // the upscale's filter finds picture, not whatever lies beyond, at the top and right edges.
    f.viewWidth = upscaled() ? std::min(sceneWidth_ + 1, width_) : sceneWidth_;
    f.viewHeight = upscaled() ? std::min(sceneHeight_ + 1, height_) : sceneHeight_;
    if (f.cam) {
        f.view.view = f.cam->view();
        const Vec2 share(float(sceneWidth_) / float(f.viewWidth), float(sceneHeight_) / float(f.viewHeight));
        f.view.projection = glm::translate(Mat4(1.f), Vec3(share - 1.f, 0.f)) *
                            glm::scale(Mat4(1.f), Vec3(share, 1.f)) * f.cam->projection();
        f.view.eye = f.cam->transform().position();
        f.view.forward = f.cam->transform().forward();
        f.view.right = f.cam->transform().right();
        f.view.up = f.cam->transform().up();
    }
    f.viewProjection = f.view.projection * f.view.view;

    // The sun and its shadow volume: a box around the part of the world in front of the camera,
    // moved in whole shadow-map texels so edges do not crawl as the camera moves.
    Engine::current().scenes().forEachEntity([&](Entity& e) {
        if (!f.sun && e.activeInHierarchy())
            if (Light* l = e.getComponent<Light>(); l && l->isActiveAndEnabled()) f.sun = l;
    });
    const Light* sun = f.sun;
    f.sunDir = sun ? glm::normalize(sun->transform().forward()) : glm::normalize(Vec3(0.3f, -1.f, 0.4f));
    f.shadows = f.cam && sun && sun->castShadows && g.shadowMap;
    f.shadowSize = std::max(g.shadowSize, 1);
    if (f.shadows) {
        Vec3 focus = f.view.eye + f.view.forward * (kShadowRadius * 0.75f);
        const Vec3 up = std::abs(f.sunDir.y) > 0.99f ? kForward : kUp;
        const Mat4 lightView = glm::lookAtLH(Vec3(0.f), f.sunDir, up);
        Vec3 ls = Vec3(lightView * Vec4(focus, 1.f));
        const float texel = 2.f * kShadowRadius / float(f.shadowSize);
        ls.x = std::floor(ls.x / texel) * texel;
        ls.y = std::floor(ls.y / texel) * texel;
        const Mat4 proj = glm::orthoLH_NO(ls.x - kShadowRadius, ls.x + kShadowRadius, ls.y - kShadowRadius,
                                          ls.y + kShadowRadius, ls.z - kShadowDepth * 0.5f, ls.z + kShadowDepth * 0.5f);
        f.lightViewProjection = proj * lightView;
    }

    const float ambient = sun ? sun->ambientIntensity : 0.6f;
    f.fogColor = toLinear(f.clear);
    f.sunColor = sun ? toLinear(sun->color, sun->intensity * kSunBrightness) : Vec3(kSunBrightness * 0.8f);
    f.sky = toLinear(sun ? sun->skyAmbient : Color{0.55f, 0.66f, 0.82f, 1.f}, ambient * kSkyBrightness);
    f.ground = toLinear(sun ? sun->groundAmbient : Color{0.36f, 0.33f, 0.3f, 1.f}, ambient * kSkyBrightness);
    f.fog = sun && tier_.fog ? sun->fogDensity : 0.f;
    return f;
}

// What to draw, culled to the view and the shadow volume, with the instance data of every pass.
void Renderer::buildQueue(const Frame& f) {
    Gl& g = *gl_;
    const Frustum shadowFrustum = Frustum::fromViewProjection(f.lightViewProjection);
    if (f.cam)
        queue_.build(Engine::current().scenes(), f.view, f.shadows ? &shadowFrustum : nullptr,
                     RenderDetail{tier_.drawDistance, tier_.glassBlended, tier_.smoke});
    if (overlay_)
        if (PhysicsWorld* physics = PhysicsWorld::current()) {
            LineSink sink(*this);
            physics->drawDebug(sink);
        }
    stats_.visible = f.cam ? queue_.visibleRenderers() : 0;
    stats_.culled = f.cam ? queue_.culledRenderers() : 0;
    if (f.cam)
        streamUpload(g.instanceVbo, g.instanceCapacity, queue_.instances().data(),
                     queue_.instances().size() * sizeof(InstanceData));
}

// The 3D view into the tier's target: opaque, sky, trails, translucent, smoke and debug lines.
void Renderer::drawScene(const Frame& f) {
    Gl& g = *gl_;
    glBindFramebuffer(GL_FRAMEBUFFER, g.samples > 1 ? g.msaaFbo : g.sceneFbo);
    glViewport(0, 0, f.viewWidth, f.viewHeight);
    // The whole target, though the view may fill only a corner of it: a software renderer clears
    // whole targets for next to nothing and part of one by drawing.
    glClearColor(f.clear.r, f.clear.g, f.clear.b, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!f.cam) return;
    drawOpaque(f, g.shadowMap, queue_.opaque());
    drawSky(f);
    drawTrails(f);
    // Markers and glass, far to near.
    glUseProgram(g.lit->id);
    glUniform1f(g.lit->at("uTranslucent"), 1.f);
    drawBatches(queue_.transparent());
    glUseProgram(g.fx.id);
    drawFx(queue_.particles(), true, true, GL_TRIANGLES);
    if (overlay_ && !lines_.empty()) {
        glDisable(GL_DEPTH_TEST);
        drawFx(lines_, false, false, GL_LINES);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::drawOpaque(const Frame& f, unsigned shadowMap, std::span<const Batch> batches) {
    Gl& g = *gl_;
    const Mat4 bias = glm::translate(Mat4(1.f), Vec3(0.5f)) * glm::scale(Mat4(1.f), Vec3(0.5f));
    glUseProgram(g.lit->id);
    glUniformMatrix4fv(g.lit->at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(f.viewProjection));
    glUniformMatrix4fv(g.lit->at("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(bias * f.lightViewProjection));
    glUniform3fv(g.lit->at("uCameraPosition"), 1, glm::value_ptr(f.view.eye));
    glUniform3fv(g.lit->at("uLightDirection"), 1, glm::value_ptr(f.sunDir));
    glUniform3fv(g.lit->at("uLightColor"), 1, glm::value_ptr(f.sunColor));
    glUniform3fv(g.lit->at("uSkyColor"), 1, glm::value_ptr(f.sky));
    glUniform3fv(g.lit->at("uGroundColor"), 1, glm::value_ptr(f.ground));
    glUniform3fv(g.lit->at("uFogColor"), 1, glm::value_ptr(f.fogColor));
    glUniform1f(g.lit->at("uFogDensity"), f.fog);
    glUniform1f(g.lit->at("uTime"), float(Time::now()));
    glUniform1f(g.lit->at("uShadowStrength"), f.shadows ? 1.f : 0.f);
    glUniform1f(g.lit->at("uShadowTexel"), 1.f / float(f.shadowSize));
    glUniform1f(g.lit->at("uShadowNormalOffset"), 2.f * kShadowRadius / float(f.shadowSize) * 1.5f);
    glUniform1f(g.lit->at("uTranslucent"), 0.f);
    glUniform1i(g.lit->at("uShadowMap"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // outward faces wind clockwise on screen in a left-handed view
    glDisable(GL_BLEND);
    drawBatches(batches);
}

// The sky goes behind everything, on the far plane after the opaque pass, so that only the
// pixels nothing covers pay for it; the horizon meets the fog.
void Renderer::drawSky(const Frame& f) {
    Gl& g = *gl_;
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(g.sky.id);
    glUniformMatrix4fv(g.sky.at("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(glm::inverse(f.viewProjection)));
    glUniform3fv(g.sky.at("uHorizon"), 1, glm::value_ptr(f.fogColor));
    const Vec3 zenith = f.fogColor * Vec3(0.55f, 0.7f, 1.0f) * 0.8f;
    glUniform3fv(g.sky.at("uZenith"), 1, glm::value_ptr(zenith));
    glBindVertexArray(g.fxVao);  // any VAO: the triangle comes from gl_VertexID
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
}

// Skid marks lie on the road: blended, depth-tested, pulled towards the camera a little. Leaves
// blending on for the translucent passes after it.
void Renderer::drawTrails(const Frame& f) {
    Gl& g = *gl_;
    translucentState();
    glUseProgram(g.fx.id);
    glUniformMatrix4fv(g.fx.at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(f.viewProjection));
    glUniform3fv(g.fx.at("uCameraPosition"), 1, glm::value_ptr(f.view.eye));
    glUniform3fv(g.fx.at("uLightColor"), 1, glm::value_ptr(f.sunColor));
    glUniform3fv(g.fx.at("uSkyColor"), 1, glm::value_ptr(f.sky));
    glUniform3fv(g.fx.at("uFogColor"), 1, glm::value_ptr(f.fogColor));
    glUniform1f(g.fx.at("uFogDensity"), f.fog);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -2.f);
    drawFx(queue_.trails(), false, false, GL_TRIANGLES);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::resolveMultisampled() {
    const Gl& g = *gl_;
    if (g.samples <= 1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.sceneFbo);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// A scaled view and the UI layer in one shader pass, which reads the layer only in the tiles the
// UI covers; a full-scale view is copied (a software renderer copies for far less than it
// shades) and the UI drawn straight over it.
void Renderer::compose(unsigned target) {
    Gl& g = *gl_;
    if (!upscaled()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, width_, height_);
        drawUiTriangles();
        glBindVertexArray(0);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (!layerInUse_) g.cover.none(width_, height_);  // the layer's own cover is made with the layer
    const std::vector<Vec2>& withUi = g.cover.withUi();
    const std::vector<Vec2>& withoutUi = g.cover.withoutUi();
    glBindVertexArray(g.coverVao);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.uiTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.sceneTexture);
    const Vec2 sceneScale(float(sceneWidth_) / float(sceneTargetWidth_),
                          float(sceneHeight_) / float(sceneTargetHeight_));
    for (const auto& [program, corners] : {std::pair{&g.compose, &withUi}, std::pair{&g.upscale, &withoutUi}}) {
        if (corners->empty()) continue;
        glUseProgram(program->id);
        glUniform1i(program->at("uScene"), 0);
        glUniform1i(program->at("uUi"), 1);
        glUniform2f(program->at("uSceneScale"), sceneScale.x, sceneScale.y);
        streamUpload(g.coverVbo, g.coverCapacity, corners->data(), corners->size() * sizeof(Vec2));
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(corners->size()));
        ++stats_.drawCalls;
        stats_.triangles += corners->size() / 3;
    }
    if (!layerInUse_) drawUiTriangles();
    glBindVertexArray(0);
}

void Renderer::drawShadows(const Mat4& lightViewProjection, unsigned fbo, int size, std::span<const Batch> casters) {
    Gl& g = *gl_;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // open meshes (bays, signs) cast too
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    glUseProgram(g.shadow.id);
    glUniformMatrix4fv(g.shadow.at("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    drawBatches(casters);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// The programs of `tier`, and for a software renderer the shader variants it compiles at a first
// draw, made ahead of the tier's first frame: one batch of each pass, drawn into one pixel of the
// scene target, which the frame clears next. A tier with shadows prepared from one without gets a
// one-texel map to draw into and look up. Only tiers without MSAA, like the one in use, as the
// variants depend on the target.
void Renderer::prepareTier(const QualityTier& tier, const Frame& f) {
    Gl& g = *gl_;
    Program* lit = g.litVariant(tier);
    if (!lit || !f.cam || queue_.opaque().empty() || tier.samples > 1 || g.samples > 1) return;
    const std::span<const Batch> one(queue_.opaque().data(), 1);
    GLuint map = g.shadowMap, fbo = 0;
    if (tier.shadowTaps > 0 && !map) {
        map = makeShadowTexture(1);
        glGenFramebuffers(1, &fbo);
        attachDepthOnly(fbo, map);
        drawShadows(f.lightViewProjection, fbo, 1, one);
    }
    Program* const inUse = std::exchange(g.lit, lit);
    glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo);
    glViewport(0, 0, 1, 1);
    drawOpaque(f, map, one);
    translucentState();
    glUniform1f(lit->at("uTranslucent"), 1.f);
    drawBatches(one);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    g.lit = inUse;
    if (fbo) {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &map);
    }
}

// Builds the UI vertices without drawing, so render() can count them and composite() can draw them
// more than once.
void Renderer::gatherUi() {
    ui_->clear();
    ui_->addCanvases(Engine::current().scenes(), {float(width_), float(height_)}, *sprites_, *font_);
    if (overlay_) {
        // The tier's name is a string_view and need not end in a zero, hence the explicit length.
        // The + 1 is the UI's own draw call, which comes later. The CPU time shown is the previous
        // frame's, as this one is still being measured.
        std::snprintf(overlayText_, sizeof overlayText_,
                      "quality %.*s   scale %d%%   frame %.1f ms\ndraw calls %zu   triangles %zu   render cpu %.2f "
                      "ms\nvisible %zu   culled %zu",
                      int(tier_.name.size()), tier_.name.data(), int(std::lround(scale_ * 100.f)),
                      stats_.frameMilliseconds, stats_.drawCalls + 1, stats_.triangles, stats_.cpuMilliseconds,
                      stats_.visible, stats_.culled);
        // A fortieth of the window's height but at least 14 pixels: 27 at a height of 1080, 14 at
        // 480.
        const float px = std::max(14.f, float(height_) / 40.f);
        // A dark copy one pixel off goes first, so the yellow text drawn over it stays readable on
        // bright scenes.
        ui_->addLabel(overlayText_, {11.f, float(height_) - 9.f}, px, {0.f, 0.f, 0.f, 0.8f}, *font_, *sprites_);
        ui_->addLabel(overlayText_, {10.f, float(height_) - 8.f}, px, {1.f, 1.f, 0.4f, 1.f}, *font_, *sprites_);
    }
}

// This frame's UI into the bound framebuffer, blended over what it holds.
void Renderer::drawUiTriangles() {
    Gl& g = *gl_;
    const auto& verts = ui_->vertices();
    if (verts.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
    glUseProgram(g.ui.id);
    glUniform2f(g.ui.at("uScreen"), float(width_), float(height_));
    glUniform1i(g.ui.at("uSprites"), 0);
    glUniform1i(g.ui.at("uFont"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.spriteTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.fontTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.uiVao);
    streamUpload(g.uiVbo, g.uiCapacity, verts.data(), verts.size() * sizeof(UiVertex));
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size()));
    glDisable(GL_BLEND);
    ++stats_.drawCalls;
    stats_.triangles += verts.size() / 3;
}

// The UI layer is redrawn only inside the rectangle where this frame's triangles differ from
// the last frame's: a HUD whose countdown ticks redraws the countdown, a still menu nothing. When
// much of the window changes (the wheel turning at one side, a pedal at the other) the layer
// would cost more than it saves: the UI is then drawn straight over the picture, and the layer
// made whole again once the changes settle.
void Renderer::updateUiLayer() {
    const auto& verts = ui_->vertices();
    const UiRect changed = changedRect(uiLast_, verts, width_, height_);
    if (verts.size() > uiLast_.capacity()) ++uiGrowths_;
    uiLast_.assign(verts.begin(), verts.end());
    if (std::size_t(std::max(changed.width, 0)) * std::size_t(std::max(changed.height, 0)) >
        std::size_t(width_) * std::size_t(height_) / 4) {
        layerValid_ = layerInUse_ = false;
        return;
    }
    const UiRect dirty = layerValid_ ? changed : UiRect{0, 0, width_, height_};
    layerValid_ = layerInUse_ = true;
    if (dirty.empty()) return;
    gl_->cover.update(verts, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, gl_->uiFbo);
    glViewport(0, 0, width_, height_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(dirty.x, dirty.y, dirty.width, dirty.height);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawUiTriangles();
    glDisable(GL_SCISSOR_TEST);
}

bool Renderer::readPixels(std::vector<std::uint8_t>& rgba) {
    if (!ok_ || stats_.frames == 0) return false;
    // The window's buffer is gone with the swap; the scene and the UI are still there to compose,
    // into a target made for this one read.
    GLuint fbo = 0, texture = 0, none = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    texture = colourTexture(width_, height_, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    compose(fbo);
    rgba.resize(std::size_t(width_) * std::size_t(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    deleteTarget(fbo, texture, none, none);
    // GL rows run bottom up; images top down.
    const std::size_t row = std::size_t(width_) * 4;
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(rgba.begin() + std::ptrdiff_t(std::size_t(y) * row),
                         rgba.begin() + std::ptrdiff_t(std::size_t(y + 1) * row),
                         rgba.begin() + std::ptrdiff_t(std::size_t(height_ - 1 - y) * row));
    return true;
}

// Blocks until the GPU has carried out everything submitted so far.
void Renderer::finish() const {
    if (ok_) glFinish();
}

}  // namespace platform
