// Plane extraction from the combined matrix (Gribb and Hartmann) and the positive-vertex box test.
#include "platform/render/Frustum.h"

namespace platform {

Aabb Aabb::transformed(const Mat4& m, const Vec3& lo, const Vec3& hi) {
    // Arvo's method: the centre moves, the extents grow by the absolute rotation-scale.
    const Vec3 c = (lo + hi) * 0.5f, e = (hi - lo) * 0.5f;
    const Vec3 wc = Vec3(m * Vec4(c, 1.f));
    Vec3 we(0.f);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) we[row] += std::abs(m[col][row]) * e[col];
    return {wc - we, wc + we};
}

Frustum Frustum::fromViewProjection(const Mat4& vp) {
    Frustum f;
    const Vec4 r0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]);
    const Vec4 r1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]);
    const Vec4 r2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]);
    const Vec4 r3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
    f.planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : f.planes_) {
        const float len = glm::length(Vec3(p));
        if (len > 0.f) p /= len;
    }
    return f;
}

bool Frustum::intersects(const Aabb& b) const {
    for (const Vec4& p : planes_) {
        const Vec3 positive(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
        if (glm::dot(Vec3(p), positive) + p.w < 0.f) return false;
    }
    return true;
}

bool Frustum::contains(const Vec3& q) const {
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), q) + p.w < 0.f) return false;
    return true;
}

}  // namespace platform
