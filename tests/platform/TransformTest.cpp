// Transforms: Euler conventions, hierarchy, look-at and rotation about a point.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

// Compares each component with an absolute tolerance, since rotations by 90 degrees leave tiny
// remainders where the exact answer is zero.
void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class Transforms : public testing_support::EngineFixture {
protected:
    Scene scene{"t"};
};

TEST_F(Transforms, YawTurnsForwardTowardsRight) {
    Entity& e = scene.createEntity("e");
    e.transform().setEulerAngles({0.f, 90.f, 0.f});
    // Unturned, forward is +z and right is +x. A positive yaw takes +z to +x and +x to -z.
    expectNear(e.transform().forward(), {1.f, 0.f, 0.f});
    expectNear(e.transform().right(), {0.f, 0.f, -1.f});
}

TEST_F(Transforms, EulerAnglesRoundTripInZeroTo360) {
    const Vec3 cases[] = {{10.f, 200.f, 30.f}, {0.f, 359.f, 0.f}, {350.f, 45.f, 5.f}, {0.f, -30.f, 0.f}};
    for (const Vec3& c : cases) {
        // Different angle triples can describe the same rotation, so the angles themselves are not
        // compared. Where forward and up end up fixes the rotation completely.
        const Vec3 back = eulerFromQuat(quatFromEuler(c));
        expectNear(quatFromEuler(back) * kForward, quatFromEuler(c) * kForward);
        expectNear(quatFromEuler(back) * kUp, quatFromEuler(c) * kUp);
        EXPECT_GE(back.y, 0.f);
        EXPECT_LT(back.y, 360.f);
    }
    EXPECT_NEAR(eulerFromQuat(quatFromEuler({0.f, -30.f, 0.f})).y, 330.f, 1e-3f);
}

TEST_F(Transforms, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    Entity& parent = scene.createEntity("parent");
    Entity& child = scene.createEntity("child", &parent);
    child.transform().setLocalPosition({0.f, 0.f, 2.f});
    parent.transform().setPosition({10.f, 0.f, 0.f});
    parent.transform().setEulerAngles({0.f, 90.f, 0.f});
    // The yaw of 90 turns the child's local offset of 2 along z into 2 along x, and 10 + 2 = 12.
    expectNear(child.transform().position(), {12.f, 0.f, 0.f});
    // Detaching has to rewrite the child's local pose, because the parent's move and turn no
    // longer apply to it.
    child.setParent(nullptr);
    expectNear(child.transform().position(), {12.f, 0.f, 0.f});
    expectNear(child.transform().forward(), {1.f, 0.f, 0.f});
    expectNear(parent.transform().inverseTransformPoint({12.f, 0.f, 0.f}), {0.f, 0.f, 2.f});
}

TEST_F(Transforms, LookAtAndRotateAround) {
    Entity& e = scene.createEntity("e");
    e.transform().setPosition({0.f, 5.f, -10.f});
    e.transform().lookAt({0.f, 5.f, 0.f});
    expectNear(e.transform().forward(), {0.f, 0.f, 1.f});
    // From the pivot the entity sits at (0, 0, -10), which the quarter turn takes to (-10, 0, 0).
    // Its heading turns by the same angle, so it still faces the pivot.
    e.transform().rotateAround({0.f, 5.f, 0.f}, kUp, 90.f);
    expectNear(e.transform().position(), {-10.f, 5.f, 0.f});
    expectNear(e.transform().forward(), {1.f, 0.f, 0.f});
}

TEST_F(Transforms, FindChildByPath) {
    Entity& root = scene.createEntity("root");
    Entity& a = scene.createEntity("a", &root);
    Entity& b = scene.createEntity("b", &a);
    EXPECT_EQ(root.findChild("a/b"), &b);
    // A path starts at the direct children; a deeper entity isn't found by its bare name.
    EXPECT_EQ(root.findChild("b"), nullptr);
}

}  // namespace
