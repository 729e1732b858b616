// A capsule along the entity's local Y axis: `height` is the total length, caps included.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    Vec3 halfExtents() const override { return {radius, height * 0.5f, radius}; }
};

}  // namespace platform
