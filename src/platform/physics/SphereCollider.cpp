// Sphere shape scaled by the entity's largest scale axis.
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

namespace platform {

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    return std::make_unique<btSphereShape>(radius * std::max({s.x, s.y, s.z}));
}

}  // namespace platform
