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
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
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
