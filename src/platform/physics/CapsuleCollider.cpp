// Capsule shape: radius from the XZ scale, length from the Y scale.
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

namespace platform {

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    const float r = radius * std::max(s.x, s.z);
    const float cylinder = std::max(height * s.y - 2.f * r, 0.f);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace platform
