// Draws a mesh with per-object material instances. Hidden when the component is disabled.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshHandle mesh, std::vector<Material> materials)
        : mesh_(std::move(mesh)), materials_(std::move(materials)) {}

    const MeshHandle& mesh() const { return mesh_; }
    void setMesh(MeshHandle mesh) { mesh_ = std::move(mesh); }
    // This renderer's own material instances, one per submesh slot.
    std::vector<Material>& materials() { return materials_; }
    const std::vector<Material>& materials() const { return materials_; }
    Material* material(std::size_t slot = 0) { return slot < materials_.size() ? &materials_[slot] : nullptr; }

    bool castShadows = true;

private:
    MeshHandle mesh_;
    std::vector<Material> materials_;
};

}  // namespace platform
