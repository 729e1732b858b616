// A triangle-mesh collider for static scenery (kerbs, ramps, buildings). Under a RigidBody the
// mesh's convex hull is used instead, since moving triangle soups do not collide reliably.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(MeshHandle mesh) : mesh(std::move(mesh)) {}
    MeshHandle mesh;
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    Vec3 halfExtents() const override;
};

}  // namespace platform
