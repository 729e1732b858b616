// Static meshes become a BVH triangle shape that owns its triangles; meshes on bodies a hull.
#include "platform/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/RigidBody.h"

namespace platform {
namespace {

// The triangle shape keeps a pointer to its mesh interface, so the shape owns it.
class OwningTriangleShape : public btBvhTriangleMeshShape {
public:
    explicit OwningTriangleShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const Vec3& scale) const {
    if (!mesh || mesh->indices.size() < 3) return std::make_unique<btEmptyShape>();
    auto at = [&](std::uint32_t i) {
        const Vec3 p = mesh->positions[i] * scale;
        return btVector3(p.x, p.y, p.z);
    };
    if (attachedRigidbody()) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (std::size_t i = 0; i < mesh->positions.size(); ++i) hull->addPoint(at(std::uint32_t(i)), false);
        // Bullet pads hulls by their margin; keep the pad to a centimetre so meshes rest true.
        hull->setMargin(0.01f);
        hull->recalcLocalAabb();
        return hull;
    }
    auto tris = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
        tris->addTriangle(at(mesh->indices[i]), at(mesh->indices[i + 1]), at(mesh->indices[i + 2]));
    return std::make_unique<OwningTriangleShape>(std::move(tris));
}

Vec3 MeshCollider::halfExtents() const {
    if (!mesh || mesh->positions.empty()) return Vec3(0.f);
    Vec3 low = mesh->positions.front(), high = low;
    for (const Vec3& p : mesh->positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return (high - low) * 0.5f;
}

}  // namespace platform
