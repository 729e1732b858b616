// A box collider: `size` is the full edge length along each local axis.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size, const Vec3& centre = Vec3(0.f)) : size(size) { center = centre; }
    Vec3 size{1.f};
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    Vec3 halfExtents() const override { return size * 0.5f; }
};

}  // namespace platform
