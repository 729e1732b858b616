// Orbit after every frame update, so the camera sees the car where it ends the frame.
#include "garage/CameraRotation.h"

#include "platform/core/Clock.h"
#include "platform/core/Entity.h"

void CameraRotation::onStart() { isRotating = true; }

void CameraRotation::touchBegan(int pointerId, platform::Vec2 position) {
    if (finger_) return;
    finger_ = pointerId;
    turnSpeed = 0.f;
    temp = position;
}

void CameraRotation::touchEnded(int pointerId, platform::Vec2 position) {
    if (finger_ != pointerId) return;
    finger_.reset();
    turnSpeed = (position.x - temp.x) * kSwipeToSpeed;
}

void CameraRotation::onLateFrame() {
    if (!isRotating || !Player) return;
    const platform::Vec3 centre = Player->transform().position();
    transform().rotateAround(centre, platform::kUp, turnSpeed * platform::Time::delta());
    transform().lookAt(centre);
}
