// A triangle-mesh collider for static scenery (kerbs, ramps, buildings). Under a RigidBody the
// mesh's convex hull is used instead, since moving triangle soups do not collide reliably.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

// Triangles for collision alone: physics needs no normals, colours or materials, and a collider
// can be made from data no renderer ever sees.
struct CollisionMesh {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;  // three per triangle
};
using CollisionMeshHandle = std::shared_ptr<const CollisionMesh>;

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(CollisionMeshHandle mesh) : mesh(std::move(mesh)) {}
    CollisionMeshHandle mesh;
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    Vec3 halfExtents() const override;
};

}  // namespace platform
