// Conversions between the engine's glm types and Bullet's. Internal to the physics folder: game
// code never sees Bullet types.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace platform::physics_detail {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toGlm(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

}  // namespace platform::physics_detail
