// Position, rotation and scale of an entity relative to its parent, with world-space views.
// World values are derived from the parent chain on every read; nothing is cached.
#pragma once

#include "platform/core/Math.h"

namespace platform {

class Entity;

// Moves where an entity and everything under it is drawn away from its simulated pose: a
// physics body drawn between its last two steps. The correction is rigid and multiplies the
// world matrix from the left.
class DrawnPoseSource {
public:
    virtual Mat4 drawnCorrection() const = 0;

protected:
    ~DrawnPoseSource() = default;
};

class Transform {
public:
    explicit Transform(Entity& owner) : owner_(owner) {}

    Entity& entity() const { return owner_; }
    Transform* parent() const;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; }
    void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    void setLocalEulerAngles(const Vec3& degrees) { localRotation_ = quatFromEuler(degrees); }
    void setLocalScale(const Vec3& s) { localScale_ = s; }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    Vec3 lossyScale() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    void translate(const Vec3& world) { setPosition(position() + world); }
    // Rotates by Euler degrees about the local axes.
    void rotate(const Vec3& degrees) { setLocalRotation(localRotation_ * quatFromEuler(degrees)); }
    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);
    void rotateAround(const Vec3& worldPoint, const Vec3& axis, float degrees);

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    // Where the entity is drawn and followed: its world pose moved with the nearest drawn-pose
    // source on it or above it. Game logic reads the simulated pose above; drawing and the
    // camera read these.
    void setDrawnPoseSource(const DrawnPoseSource* source) { drawnPoseSource_ = source; }
    Mat4 drawnCorrection() const;
    Mat4 drawnLocalToWorld() const { return drawnCorrection() * localToWorld(); }
    Vec3 drawnPosition() const { return Vec3(drawnCorrection() * Vec4(position(), 1.f)); }
    Quat drawnRotation() const { return glm::normalize(glm::quat_cast(glm::mat3(drawnCorrection())) * rotation()); }

private:
    Entity& owner_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    const DrawnPoseSource* drawnPoseSource_ = nullptr;
};

}  // namespace platform
