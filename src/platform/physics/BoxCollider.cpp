// Box shape with the entity's scale applied.
#include "platform/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

namespace platform {

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale) const {
    const Vec3 h = glm::abs(size * scale) * 0.5f;
    return std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
}

}  // namespace platform
