// A perspective camera looking along its entity's forward axis. The main camera is the first
// enabled camera tagged "MainCamera", else the first enabled one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Camera : public Component {
public:
    static constexpr const char* kMainTag = "MainCamera";

    float fieldOfView = 60.f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 1000.f;
    Color clearColor{0.55f, 0.7f, 0.9f, 1.f};

    static Camera* main();
    // Screen size the projection uses; the window backend keeps it up to date.
    static void setScreenSize(int width, int height);
    static Vec2 screenSize();

    Mat4 view() const;
    Mat4 projection() const;
    // Pixels from the bottom-left corner; z is the distance in front of the camera
    // (negative behind it).
    Vec3 worldToScreenPoint(const Vec3& world) const;
};

}  // namespace platform
