// A sphere collider; the radius scales with the largest axis of the entity's scale.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius(radius) {}
    float radius = 0.5f;
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    Vec3 halfExtents() const override { return Vec3(radius); }
};

}  // namespace platform
