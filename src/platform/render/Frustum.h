// View-volume tests for culling: the six planes of a view-projection matrix and a conservative
// box test. Pure maths; no GL.
#pragma once

#include <array>

#include "platform/core/Math.h"

namespace platform {

struct Aabb {
    Vec3 min{0.f}, max{0.f};
    // The box around `local` after `m` (conservative: the box of the eight moved corners).
    static Aabb transformed(const Mat4& m, const Vec3& localMin, const Vec3& localMax);
};

class Frustum {
public:
    // Planes of a GL-style clip space (x, y, z in [-w, w]), pointing inwards.
    static Frustum fromViewProjection(const Mat4& viewProjection);
    // False only when the box is wholly outside one plane.
    bool intersects(const Aabb& box) const;
    bool contains(const Vec3& point) const;

private:
    std::array<Vec4, 6> planes_{};
};

}  // namespace platform
