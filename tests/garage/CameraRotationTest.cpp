// The garage camera orbits its target at half the last swipe's length per second and keeps
// looking at it; a finger held down stops it.
#include <cmath>

#include <gtest/gtest.h>

#include "garage/CameraRotation.h"
#include "platform/core/Lookup.h"
#include "platform/input/InputSystem.h"
#include "support/MenuFixture.h"

namespace {

using namespace testing_support;

class GarageCamera : public MenuFixture {
protected:
    GarageCamera() : input(engine.addSystem<platform::InputSystem>()) {}
    platform::InputSystem& input;

    CameraRotation& camera() { return *platform::findComponent<CameraRotation>(); }
    // Heading of the camera around its target, degrees.
    float heading() {
        const platform::Vec3 d = camera().transform().position() - camera().Player->transform().position();
        return glm::degrees(std::atan2(d.x, d.z));
    }
    float facingError() {
        const platform::Vec3 toTarget =
            glm::normalize(camera().Player->transform().position() - camera().transform().position());
        return glm::degrees(std::acos(std::clamp(glm::dot(toTarget, camera().transform().forward()), -1.f, 1.f)));
    }
    // Signed change of heading, wrapped to -180..180.
    static float turn(float from, float to) {
        float d = to - from;
        while (d < -180.f) d += 360.f;
        while (d > 180.f) d -= 360.f;
        return d;
    }
    // A spot of the garage screen with no button on it.
    static constexpr platform::Vec2 kOpenSpot{640.f, 420.f};
};

TEST_F(GarageCamera, OrbitsSlowlyUntilTheFirstSwipe) {
    open("Garage");
    const float start = heading();
    runSeconds(1.0);
    EXPECT_NEAR(camera().turnSpeed, 0.1f, 1e-6f);
    EXPECT_NEAR(std::abs(turn(start, heading())), 0.1f, 0.02f);
    EXPECT_LT(facingError(), 0.5f);
}

TEST_F(GarageCamera, ASwipeSetsTheOrbitSpeedAndAHeldFingerStopsIt) {
    open("Garage");
    runFrames(1);
    input.pointerDown(1, kOpenSpot);
    runFrames(1);
    EXPECT_EQ(camera().turnSpeed, 0.f);
    const float held = heading();
    runSeconds(0.5);
    EXPECT_NEAR(turn(held, heading()), 0.f, 1e-3f) << "no orbit while the finger is down";
    input.pointerUp(1, kOpenSpot + platform::Vec2{200.f, 40.f});
    runFrames(1);
    EXPECT_FLOAT_EQ(camera().turnSpeed, 100.f);
    const float before = heading();
    runSeconds(0.5);
    EXPECT_NEAR(std::abs(turn(before, heading())), 50.f, 2.5f);
    EXPECT_LT(facingError(), 0.5f);

    // A swipe to the left turns the other way; a second finger changes nothing.
    input.pointerDown(1, kOpenSpot);
    input.pointerDown(2, kOpenSpot + platform::Vec2{300.f, 0.f});
    input.pointerUp(2, kOpenSpot + platform::Vec2{500.f, 0.f});
    input.pointerUp(1, kOpenSpot - platform::Vec2{100.f, 0.f});
    runFrames(1);
    EXPECT_FLOAT_EQ(camera().turnSpeed, -50.f);
}

}  // namespace
