// Left-handed view and projection (+Z forward), matching the world's convention.
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Lookup.h"

namespace platform {
namespace {
Vec2 gScreen{1280.f, 720.f};  // the window's size; one window per process
}

void Camera::setScreenSize(int width, int height) { gScreen = {float(width), float(height)}; }
Vec2 Camera::screenSize() { return gScreen; }

// Once a tagged camera is found the remaining visits return at once, and the result is null when
// no camera is active and enabled, so callers must check it.
Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    Engine::current().scenes().forEachEntity([&](Entity& e) {
        if (tagged || !e.activeInHierarchy()) return;
        Camera* c = e.getComponent<Camera>();
        if (!c || !c->isActiveAndEnabled()) return;
        if (!first) first = c;
        if (e.compareTag(kMainTag)) tagged = c;
    });
    return tagged ? tagged : first;
}

Mat4 Camera::view() const {
    const Vec3 eye = transform().position();
    return glm::lookAtLH(eye, eye + transform().forward(), transform().up());
}

Mat4 Camera::projection() const {
    // A window of zero height would divide by zero, so 16:9 stands in.
    const float aspect = gScreen.y > 0 ? gScreen.x / gScreen.y : 16.f / 9.f;
    // NO means clip depth from -w to w, the range Frustum's near and far planes assume.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec4 clip = projection() * view() * Vec4(world, 1.f);
    const float depth = glm::dot(world - transform().position(), transform().forward());
    // A point level with the eye has w near zero and no finite projection. Behind the camera the
    // negative w mirrors x and y, so check z before using them.
    if (std::abs(clip.w) < 1e-6f) return {0.f, 0.f, depth};
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * gScreen.x, (ndc.y * 0.5f + 0.5f) * gScreen.y, depth};
}

}  // namespace platform
