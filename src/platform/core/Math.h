// Vector, quaternion and colour types of the engine. The world is left-handed like most game
// engines: +X right, +Y up, +Z forward; Euler angles are degrees, Y is yaw.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};

// Rotation from Euler degrees, applied Z first, then X, then Y (yaw last).
Quat quatFromEuler(const Vec3& degrees);
// Euler degrees of a rotation, each in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
// Rotation that looks along `forward` with `up` as near to up as it can be.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
// Angle in degrees wrapped to [0, 360).
float wrapDegrees(float degrees);

// Linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    bool operator==(const Color&) const = default;
};

// Four 8-bit channels, as stored and painted.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
    Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

}  // namespace platform
