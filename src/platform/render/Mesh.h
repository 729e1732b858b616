// Triangle meshes on the CPU side: what MeshBuilder makes and the renderer uploads.
// Submeshes index into the renderer's material slots (body paint, windows, lights, ...).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct Vertex {
    Vec3 position{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    Vec2 uv{0.f};
    Vec4 color{1.f};  // multiplies the material colour: trim, chrome and lamps share one slot
};

struct Submesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Submesh> submeshes;  // one per material slot; empty means one slot for everything
    Vec3 boundsMin{0.f}, boundsMax{0.f};

    std::size_t triangleCount() const { return indices.size() / 3; }
    void computeBounds();
};

using MeshHandle = std::shared_ptr<const Mesh>;

}  // namespace platform
