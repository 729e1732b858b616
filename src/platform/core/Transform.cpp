// World-space views of a transform, derived through the parent chain.
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Entity.h"

namespace platform {

// Derives world position, rotation and scale by recursing up the parent chain, and turns
// world-space setters back into local values through the parent's inverse. Only local values are
// stored, so moving a parent moves its children with no update step.
Transform* Transform::parent() const {
    Entity* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
    // Applied right to left: scale, rotate, translate. With scale 2, no rotation and position x =
    // 5, local x = 1 lands at 7.
    Mat4 local =
        glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.f), localScale_);
    const Transform* p = parent();
    return p ? p->localToWorld() * local : local;
}

Mat4 Transform::drawnCorrection() const {
    for (const Transform* t = this; t; t = t->parent())
        if (t->drawnPoseSource_) return t->drawnPoseSource_->drawnCorrection();
    return Mat4(1.f);
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplied per axis with rotations ignored, so shear from a rotated child under an unevenly
    // scaled parent is not shown.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

void Transform::setRotation(const Quat& world) {
    const Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.f)); }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    // Needs non-zero scale on every axis up the chain, or the matrix has no inverse.
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.f));
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 dir = worldTarget - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(lookRotation(dir, worldUp));
}

void Transform::rotateAround(const Vec3& worldPoint, const Vec3& axis, float degrees) {
    if (glm::dot(axis, axis) < 1e-12f) return;
    const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Pivot (2,0,0), position (3,0,0), 90 degrees about z: the offset (1,0,0) becomes (0,1,0),
    // giving (2,1,0).
    setPosition(worldPoint + q * (position() - worldPoint));
    setRotation(q * rotation());
}

}  // namespace platform
