// The chase camera: the stored car, a destroyed target, the short way round at 360/0, and a wall
// between the car and where the camera would stand.
#include "platform/core/Clock.h"
#include "platform/core/Scenes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "support/TestSupport.h"
#include "vehicle/SmoothFollow.h"

using namespace platform;

namespace {

// A row of plain entities stands in for the cars, and a camera follows the one whose number is in
// the save store. The number is read as the scene loads, so tests write it before calling load;
// poses and damping are changed afterwards, before the first frame. The wall tests add a physics
// world and one collider, then check the line from car to camera with a ray. Expected positions
// follow from the camera starting 5 m up and 10 m behind car 0.
class SmoothFollowTest : public testing_support::EngineFixture {
protected:
    SmoothFollow* cam = nullptr;
    std::vector<Entity*> cars;
    void load(float cameraYaw = 0.f, float carYaw = 0.f) {
        // A test may load more than once, and the old pointers belong to the scene being replaced.
        cars.clear();
        loadScene("follow", [&](Scene& s) {
            for (int i = 0; i < 5; ++i) {
                Entity& c = s.createEntity("Car" + std::to_string(i));
                // The cars stand 20 m apart along x, so the camera's x alone tells which one it
                // follows: 60 means car 3.
                c.transform().setPosition({float(i) * 20.f, 0.f, 0.f});
                c.transform().setEulerAngles({0.f, carYaw, 0.f});
                cars.push_back(&c);
            }
            Entity& e = s.createEntity("Camera");
            e.transform().setPosition({0.f, 5.f, -10.f});
            e.transform().setEulerAngles({0.f, cameraYaw, 0.f});
            cam = &e.addComponent<SmoothFollow>();
            for (Entity* c : cars) cam->targets.emplace_back(c);
        });
    }
};

TEST_F(SmoothFollowTest, FollowsTheStoredCarFromBehind) {
    load();
    // Checked before any frame has run: the target is already chosen by the end of the load.
    EXPECT_EQ(cam->target.get(), cars[0]) << "nothing stored: car 0";
    save::writeInt(save::kPlayerNumber, 3);
    load();
    runFrames(1);
    EXPECT_EQ(cam->target.get(), cars[3]);
    const Vec3 p = cam->transform().position();
    EXPECT_NEAR(p.x, 60.f, 1e-3f);
    EXPECT_NEAR(p.z, -10.f, 1e-3f);
    EXPECT_NEAR(p.y, 5.f, 1e-3f) << "no height damping: the height stays";
    const Vec3 look = cam->transform().forward();
    // From 5 m up and 10 m back the direction to the car is about (0, -0.45, 0.89), well inside
    // both bounds.
    EXPECT_GT(look.z, 0.8f);
    EXPECT_LT(look.y, -0.3f) << "looks down at the car";
}

TEST_F(SmoothFollowTest, AStoredNumberOutsideTheRosterFollowsCarZero) {
    // 5 is one past the last index, the nearest wrong number above; -1 is the nearest below.
    for (int stored : {5, -1, 1000}) {
        save::writeInt(save::kPlayerNumber, stored);
        load();
        runFrames(1);
        EXPECT_EQ(cam->target.get(), cars[0]) << stored;
        EXPECT_NEAR(cam->transform().position().x, 0.f, 1e-3f) << stored;
    }
}

TEST_F(SmoothFollowTest, YawAndHeightCatchUpByDampingTimesFrameTime) {
    load(0.f, 90.f);
    cam->transform().setPosition({0.f, 11.f, -10.f});
    // Damping times frame time is the share of the gap closed: 6 / 60 = 0.1. The height goes from
    // 11 to 10.4 and the yaw from 0 to 9 of its 90 degrees.
    cam->rotationDamping = 6.f;
    cam->heightDamping = 6.f;
    runFrames(1);  // 1/60 s: a tenth of each gap
    EXPECT_NEAR(cam->transform().position().y, 11.f + (5.f - 11.f) * 0.1f, 1e-3f);
    EXPECT_NEAR(cam->transform().eulerAngles().y, 9.f, 0.05f) << "yaw after looking at the car";
    // The camera stands behind the car along its own damped yaw of 9 degrees, not the car's 90, so
    // it trails to the side while catching up.
    const Vec3 back = quatFromEuler({0.f, 9.f, 0.f}) * kForward * cam->distance;
    EXPECT_NEAR(cam->transform().position().x, -back.x, 1e-3f);
    EXPECT_NEAR(cam->transform().position().z, -back.z, 1e-3f);
}

TEST_F(SmoothFollowTest, KeepsItsPoseWhenTheTargetIsDestroyed) {
    load();
    cam->heightDamping = 2.f;
    runFrames(10);
    const Vec3 p = cam->transform().position();
    const Quat q = cam->transform().rotation();
    destroy(*cars[0]);
    runFrames(10);
    // Compared exactly, since without a target nothing may move the camera at all. cars[0] no
    // longer points to a live entity here.
    EXPECT_EQ(cam->transform().position(), p);
    EXPECT_EQ(cam->transform().rotation(), q);
}

TEST_F(SmoothFollowTest, TurnsTheShortWayAcrossNorth) {
    load(350.f, 10.f);
    cam->rotationDamping = 3.f;
    float yaw = 350.f;
    for (int i = 0; i < 120; ++i) {
        runFrames(1);
        const float now = cam->transform().eulerAngles().y;
        // Wraps the change into -180 to 180, so crossing north counts as a small step: from 359.5
        // to 0.5 the raw -359 becomes 181 - 180 = 1.
        const float step = std::fmod(now - yaw + 540.f, 360.f) - 180.f;
        // A camera turning the long way, 340 degrees to the left, would show negative steps here.
        EXPECT_GE(step, -1e-3f) << "frame " << i;
        EXPECT_LT(step, 5.f) << "frame " << i;
        yaw = now;
    }
    // Brings the yaw into the same range, so that one just short of 360 would read as slightly
    // below zero.
    EXPECT_NEAR(std::fmod(yaw + 180.f, 360.f) - 180.f, 10.f, 0.5f);
}

// A car backing along a wall's face: the camera, 10 m behind, would stand inside the wall.
class SmoothFollowWallTest : public SmoothFollowTest {
protected:
    SmoothFollowWallTest() { engine.addSystem<PhysicsWorld>(); }
    Entity* wall = nullptr;
    static constexpr float kWallFace = -6.f;  // z of the wall's near face; the car stands at 0
    void loadWithWall(float left, float right) {
        load();
        // A house 8 m high across the camera's line, from x = `left` to `right`.
        Scene& s = engine.scenes().active();
        wall = &s.createEntity("Wall");
        const float width = right - left;
        // The collider is 4 m deep and its centre is 2 m behind the near face, so it fills z from
        // -10 to -6. The offset of 4 m in the next line lifts it to stand on the ground.
        wall->transform().setPosition({left + width * 0.5f, 0.f, kWallFace - 2.f});
        wall->addComponent<BoxCollider>(Vec3(width, 8.f, 4.f), Vec3(0.f, 4.f, 0.f));
        cam->rotationDamping = cam->heightDamping = 3.f;
    }
    bool cameraClear() const {
        // The ray starts 1.2 m above the car's origin. The cars have no colliders, so only the
        // wall can block it.
        const Vec3 pivot = cars[0]->transform().position() + Vec3(0.f, 1.2f, 0.f);
        const Vec3 eye = cam->transform().position();
        return !Physics::raycast(pivot, eye - pivot, glm::length(eye - pivot));
    }
};

TEST_F(SmoothFollowWallTest, TheCameraStaysOnTheCarsSideOfAWall) {
    // The wall reaches 20 m to either side, so the camera cannot get a clear view by going round
    // and has to come closer.
    loadWithWall(-20.f, 20.f);
    runFrames(60);
    EXPECT_TRUE(cameraClear());
    EXPECT_GT(cam->transform().position().z, kWallFace);
    EXPECT_GT(glm::distance(cam->transform().position(), cars[0]->transform().position()), 2.f)
        << "pulled in, not onto the car";
    EXPECT_GT(cam->transform().forward().z, 0.f) << "still looking at the car";
}

TEST_F(SmoothFollowWallTest, DrivingPastTheWallsEndGlidesInAndOutWithoutAJump) {
    loadWithWall(8.f, 16.f);  // the camera starts clear, left of the house
    runFrames(30);
    const float free = glm::distance(cam->transform().position(), cars[0]->transform().position());
    // The car slides right at 4 m/s past the house and on beyond it.
    float largestStep = 0.f, nearest = free;
    // Kept relative to the car, so the car's own 4 m/s does not count as camera movement.
    Vec3 before = cam->transform().position() - cars[0]->transform().position();
    // Six seconds at 4 m/s take the car from x = 0 to 24, which is 8 m past the far end of the
    // house at 16.
    for (int i = 0; i < 6 * 60; ++i) {
        Transform& t = cars[0]->transform();
        t.setPosition(t.position() + Vec3(4.f / 60.f, 0.f, 0.f));
        runFrames(1);
        // Checked on every frame, so smoothing the way in must not let the wall cut the view even
        // briefly.
        ASSERT_TRUE(cameraClear()) << "frame " << i;
        const Vec3 now = cam->transform().position() - cars[0]->transform().position();
        largestStep = std::max(largestStep, glm::distance(now, before));
        nearest = std::min(nearest, glm::length(now));
        before = now;
    }
    EXPECT_LT(nearest, free - 3.f) << "it came in while behind the house";
    EXPECT_GT(glm::length(before), free - 0.5f) << "and went back out once past";
    // A camera that snapped to its new distance would cover at least the 3 m checked above in a
    // single frame.
    EXPECT_LT(largestStep, 0.5f) << "metres in one frame, against the car";
}

}  // namespace
