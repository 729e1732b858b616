// What one frame draws, worked out on the CPU: the visible renderers after culling, grouped into
// instanced batches per pass, plus the vertex streams of particles and skid trails. No GL here,
// so culling, batching and the per-frame budgets can be tested headless. Buffers keep their
// capacity between frames; growthCount() tells whether a frame had to allocate.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Frustum.h"
#include "platform/render/Mesh.h"

namespace platform {

class SceneManager;
class Light;

// Per-instance data, laid out as the shaders read it.
struct InstanceData {
    Mat4 model{1.f};
    Vec4 color{1.f};
    Vec4 emission{0.f};
    Vec4 params{0.f};  // metallic, smoothness, pulse (0/1), unused
};

struct Batch {
    const Mesh* mesh = nullptr;
    const MeshHandle* handle = nullptr;  // the renderer's own handle: keeps the mesh alive this frame
    std::uint32_t submesh = 0;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    float nearestDepth = 0.f;  // of its instances, along the view direction
};

// Unlit, blended vertices for particles and trails.
struct FxVertex {
    Vec3 position;
    Vec2 uv;     // particles: -1..1 across the quad (round soft sprite); trails: x = 0
    Vec4 color;  // sRGB with alpha
};

struct ViewSetup {
    Mat4 view{1.f}, projection{1.f};
    Vec3 eye{0.f}, forward{kForward}, right{kRight}, up{kUp};
};

// What a quality tier leaves out of a frame.
struct RenderDetail {
    float drawDistance = 0.f;  // metres; opaque objects wholly further away are skipped; 0 keeps all
    bool glassBlended = true;  // false: glass goes with the opaque pass (markers stay translucent)
    bool particles = true;
};

class RenderQueue {
public:
    // Reserves room for a busy level, so ordinary frames never grow a buffer.
    RenderQueue();
    // Gathers everything active in the loaded scenes. Shadow casters are the opaque renderers
    // inside `shadow`, the sun's volume; none when it is null (no shadows this frame).
    void build(SceneManager& scenes, const ViewSetup& view, const Frustum* shadow, const RenderDetail& detail = {});

    const std::vector<InstanceData>& instances() const { return instances_; }
    const std::vector<Batch>& opaque() const { return opaque_; }
    const std::vector<Batch>& transparent() const { return transparent_; }
    const std::vector<Batch>& shadowCasters() const { return shadow_; }
    const std::vector<FxVertex>& particles() const { return particleVerts_; }  // triangles
    const std::vector<FxVertex>& trails() const { return trailVerts_; }        // triangles
    Light* sun() const { return sun_; }

    std::size_t visibleRenderers() const { return visible_; }
    std::size_t culledRenderers() const { return culled_; }
    // Draw calls and triangles the batches stand for (the GL side adds UI and overlay).
    std::size_t drawCalls() const;
    std::size_t triangles() const;
    // How many times a buffer of this queue had to grow, since it was made.
    std::size_t growthCount() const { return growths_; }

private:
    struct Item {
        const Mesh* mesh;
        const MeshHandle* handle;
        std::uint32_t submesh;
        float depth;  // along the view direction
        bool castShadow;
        InstanceData data;
    };
    enum class Order { AsGiven, ByMesh, ByMeshNearestFirst };
    void batch(std::vector<Item>& items, std::vector<Batch>& out, Order order);
    template <class V, class T>
    void push(V& vec, T&& value);

    std::vector<Item> opaqueItems_, transparentItems_, shadowItems_;
    std::vector<InstanceData> instances_;
    std::vector<Batch> opaque_, transparent_, shadow_;
    std::vector<FxVertex> particleVerts_, trailVerts_;
    Light* sun_ = nullptr;
    std::size_t visible_ = 0, culled_ = 0, growths_ = 0;
};

}  // namespace platform
