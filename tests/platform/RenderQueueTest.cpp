// What a frame draws, decided on the CPU: culling against the view, instanced batching that
// keeps every renderer's own material values, the shadow-caster list and the translucent order.
#include <algorithm>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "content/CarModels.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "support/TestSupport.h"

using namespace platform;
using namespace content;

namespace {

// A camera at the origin looking down +Z with a 60 degree, 16:9 view out to 100 m.
ViewSetup forwardView() {
    ViewSetup v;
    v.view = glm::lookAtLH(Vec3(0.f), kForward, kUp);
    // At depth 10 this view reaches about 5.8 up and down (10 × tan 30°) and 10.3 to either side
    // (times 16/9), and it widens in proportion with depth. The positions in the tests below are
    // chosen against these numbers.
    v.projection = glm::perspectiveLH_NO(glm::radians(60.f), 16.f / 9.f, 0.1f, 100.f);
    return v;
}

// Built once and handed out again on each call, so the boxes in a scene hold the same mesh and can
// end up in one instanced draw.
MeshHandle unitBox() {
    static const MeshHandle box = [] {
        MeshBuilder b("box");
        b.box({0, 0, 0}, {1, 1, 1});
        return b.build();
    }();
    return box;
}

Material opaque(Color c) { return {"m", Material::Kind::Opaque, c, {0, 0, 0, 1}, 0.f, 0.3f, false}; }

// Each box gets a material list of its own while the mesh is shared, so a test can change one
// box's kind or colour through the returned entity and leave its neighbours alone.
Entity& boxAt(Scene& s, const std::string& name, Vec3 pos, Vec3 scale = Vec3(1.f), Color c = {1, 1, 1, 1}) {
    Entity& e = s.createEntity(name);
    e.transform().setPosition(pos);
    e.transform().setLocalScale(scale);
    e.addComponent<MeshRenderer>(unitBox(), std::vector<Material>{opaque(c)});
    return e;
}

}  // namespace

TEST(Frustum, KeepsWhatTouchesTheViewAndDropsWhatIsWhollyOutside) {
    const ViewSetup v = forwardView();
    const Frustum f = Frustum::fromViewProjection(v.projection * v.view);
    // The straddling box spans x from -16 to -8 and so crosses the left edge near -10.3. The box
    // around the camera has no corner inside the view (at z = 2 the view is only about 1.15 high
    // each way, and the other corners lie behind), so a test of corners alone would wrongly drop
    // it.
    struct Case {
        const char* name;
        Vec3 centre, half;
        bool visible;
    } cases[] = {
        {"ahead", {0, 0, 10}, {0.5f, 0.5f, 0.5f}, true},
        {"behind", {0, 0, -10}, {0.5f, 0.5f, 0.5f}, false},
        {"far left", {-40, 0, 10}, {0.5f, 0.5f, 0.5f}, false},
        {"straddling the left edge", {-12, 0, 10}, {4, 0.5f, 0.5f}, true},
        {"beyond the far plane", {0, 0, 150}, {1, 1, 1}, false},
        {"around the camera", {0, 0, 0}, {2, 2, 2}, true},
        {"above the view", {0, 30, 10}, {1, 1, 1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(f.intersects({c.centre - c.half, c.centre + c.half}), c.visible) << c.name;
    // A turned box keeps its whole extent.
    const Aabb turned = Aabb::transformed(glm::rotate(Mat4(1.f), glm::radians(45.f), kUp), Vec3(-1.f), Vec3(1.f));
    // Turned 45 degrees about the up axis, a half extent of 1 on x and z becomes cos 45° + sin 45°
    // = 1.414 on x, while y keeps its 1.
    EXPECT_NEAR(turned.max.x, std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(turned.max.y, 1.f, 1e-4f);
}

using RenderQueueTest = testing_support::EngineFixture;

TEST_F(RenderQueueTest, CullsOutsideTheViewAndSkipsHiddenRenderers) {
    loadScene("cull", [](Scene& s) {
        boxAt(s, "Ahead", {0, 0, 10});
        boxAt(s, "Behind", {0, 0, -10});
        boxAt(s, "Left", {-40, 0, 10});
        boxAt(s, "Inactive", {1, 0, 10}).setActive(false);
        boxAt(s, "Disabled", {2, 0, 10}).getComponent<MeshRenderer>()->setEnabled(false);
        // A renderer without a mesh has nothing to draw: the build has to pass over it and count
        // it neither as visible nor as culled.
        s.createEntity("NoMesh").addComponent<MeshRenderer>();
    });
    RenderQueue q;
    q.build(engine.scenes(), forwardView(), nullptr);
    EXPECT_EQ(q.visibleRenderers(), 1u);
    // Only Behind and Left count as culled. The inactive, disabled and meshless ones are skipped
    // before the view matters, although the first two stand inside it.
    EXPECT_EQ(q.culledRenderers(), 2u);
    ASSERT_EQ(q.opaque().size(), 1u);
    EXPECT_EQ(q.opaque()[0].instanceCount, 1u);
    // Column 3 of the model matrix holds the translation, so [3][2] is the world z; 10 proves the
    // survivor is Ahead. A batch points at its run in the shared instance array through
    // firstInstance.
    EXPECT_FLOAT_EQ(q.instances()[q.opaque()[0].firstInstance].model[3][2], 10.f);
    EXPECT_EQ(q.drawCalls(), 1u);
    // Six faces of two triangles, for a single instance.
    EXPECT_EQ(q.triangles(), 12u);
}

TEST_F(RenderQueueTest, EqualMeshesShareOneDrawButKeepTheirOwnPaint) {
    loadScene("cars", [](Scene& s) {
        for (int i = 0; i < 6; ++i) {
            Entity& root = s.createEntity("Car" + std::to_string(i));
            // The cars stand from x = -7.5 to 7.5 at depth 20, where the view is about 20.5 wide
            // to each side, so none is culled and the counts below are for all six.
            root.transform().setPosition({-7.5f + 3.f * float(i), 0.f, 20.f});
            models::addCarVisual(root, models::playerCar(models::kPontiac), {0.1f * float(i), 0.f, 0.f, 1.f});
        }
    });
    RenderQueue q;
    q.build(engine.scenes(), forwardView(), nullptr);
    // Body slots paint, trim and lamps, plus one wheel batch; glass in the translucent pass.
    EXPECT_EQ(q.opaque().size(), 4u);
    ASSERT_EQ(q.transparent().size(), 1u);
    EXPECT_EQ(q.transparent()[0].instanceCount, 6u);
    // Six cars with four wheels each make 24 instances, which tells the wheel batch from the body
    // slots with their six.
    const auto wheels =
        std::find_if(q.opaque().begin(), q.opaque().end(), [](const Batch& b) { return b.instanceCount == 24; });
    EXPECT_NE(wheels, q.opaque().end());
    const auto paint = std::find_if(q.opaque().begin(), q.opaque().end(),
                                    [](const Batch& b) { return b.submesh == kCarPaintSlot && b.instanceCount == 6; });
    ASSERT_NE(paint, q.opaque().end());
    std::vector<float> reds;
    for (std::uint32_t i = 0; i < paint->instanceCount; ++i)
        reds.push_back(q.instances()[paint->firstInstance + i].color.r);
    // Sorted because the order of instances within a draw is not what is checked here. Six
    // different reds from 0 to 0.5 must come back; a batch that took one car's material for all
    // would give six equal values.
    std::sort(reds.begin(), reds.end());
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(reds[std::size_t(i)], 0.1f * float(i), 1e-6f);
}

TEST_F(RenderQueueTest, ShadowCastersLeaveOutFlatGlassLampsAndOptedOutRenderers) {
    loadScene("casters", [](Scene& s) {
        boxAt(s, "Tall", {0, 0, 10});
        boxAt(s, "Flat", {2, 0, 10}, {3.f, 0.01f, 3.f});
        boxAt(s, "OptedOut", {-2, 0, 10}).getComponent<MeshRenderer>()->castShadows = false;
        auto& glass = boxAt(s, "Glass", {4, 0, 10});
        glass.getComponent<MeshRenderer>()->material()->kind = Material::Kind::Transparent;
        auto& lamp = boxAt(s, "Lamp", {-4, 0, 10});
        lamp.getComponent<MeshRenderer>()->material()->kind = Material::Kind::Emissive;
        boxAt(s, "BehindButCasting", {0, 0, -5});  // off screen, yet its shadow may fall in view
    });
    RenderQueue q;
    // Reaches 100 m every way, so it holds all the boxes and only the renderers' own properties
    // decide who casts.
    const Frustum everywhere =
        Frustum::fromViewProjection(glm::orthoLH_NO(-100.f, 100.f, -100.f, 100.f, -100.f, 100.f));
    q.build(engine.scenes(), forwardView(), &everywhere);
    ASSERT_EQ(q.shadowCasters().size(), 1u);
    EXPECT_EQ(q.shadowCasters()[0].instanceCount, 2u);  // Tall and BehindButCasting
    // A shadow volume that excludes the one behind the camera drops it.
    const Mat4 light = glm::orthoLH_NO(-8.f, 8.f, -8.f, 8.f, -50.f, 50.f) *
                       glm::lookAtLH(Vec3(0, 0, 10), Vec3(0, -1, 10.001f), kForward);
    // Looking down from z = 10 and reaching 8 m each way, this volume covers z from about 2 to 18.
    // Tall at 10 is inside, the box at -5 is not.
    const Frustum shadow = Frustum::fromViewProjection(light);
    // The same queue is built again, so this also relies on a build replacing the earlier lists
    // instead of adding to them.
    q.build(engine.scenes(), forwardView(), &shadow);
    ASSERT_EQ(q.shadowCasters().size(), 1u);
    EXPECT_EQ(q.shadowCasters()[0].instanceCount, 1u);
}

// A software renderer shades only what passes the depth test, so the draw that reaches nearest
// goes first, whatever mesh it is; a mesh's own instances go near to far.
TEST_F(RenderQueueTest, OpaqueDrawsStartWithTheOneThatReachesNearest) {
    static const MeshHandle wall = [] {
        MeshBuilder b("wall");
        b.box({0, 0, 0}, {4, 2, 0.2f});
        return b.build();
    }();
    // Kept so the box can be moved between two builds; the pointer is good only while the loaded
    // scene keeps the entity.
    Entity* nearBox = nullptr;
    loadScene("street", [&](Scene& s) {
        boxAt(s, "FarBox", {1, 0, 40});
        Entity& w = s.createEntity("Wall");
        w.transform().setPosition({0, 0, 15});
        w.addComponent<MeshRenderer>(wall, std::vector<Material>{opaque({1, 1, 1, 1})});
        nearBox = &boxAt(s, "NearBox", {-1, 0, 6});
    });
    RenderQueue q;
    const auto drawnDepths = [&] {
        q.build(engine.scenes(), forwardView(), nullptr);
        std::vector<float> order;
        for (const Batch& b : q.opaque())
            for (std::uint32_t i = 0; i < b.instanceCount; ++i)
                order.push_back(q.instances()[b.firstInstance + i].model[3][2]);
        return order;
    };
    EXPECT_EQ(drawnDepths(), (std::vector<float>{6.f, 40.f, 15.f}));  // the boxes share one draw
    EXPECT_EQ(q.opaque().size(), 2u);
    // The box draw now reaches 25 at its nearest, behind the wall at 15, so the wall goes first.
    // Before, the box at 6 pulled its whole draw ahead, the one at 40 included.
    nearBox->transform().setPosition({-1, 0, 25});
    EXPECT_EQ(drawnDepths(), (std::vector<float>{15.f, 25.f, 40.f}));
}

TEST_F(RenderQueueTest, TranslucentSurfacesDrawFarToNear) {
    loadScene("glass", [](Scene& s) {
        // Added out of order, so the expected result cannot come from creation order. Blending
        // mixes each pane with what is already drawn, which is why the far ones must come first.
        for (float z : {12.f, 30.f, 5.f, 20.f}) {
            auto& e = boxAt(s, "Pane", {0, 0, z}, Vec3(1.f), {1, 1, 1, 0.5f});
            e.getComponent<MeshRenderer>()->material()->kind = Material::Kind::Transparent;
        }
    });
    RenderQueue q;
    q.build(engine.scenes(), forwardView(), nullptr);
    std::vector<float> order;
    for (const Batch& b : q.transparent())
        for (std::uint32_t i = 0; i < b.instanceCount; ++i)
            order.push_back(q.instances()[b.firstInstance + i].model[3][2]);
    EXPECT_EQ(order, (std::vector<float>{30.f, 20.f, 12.f, 5.f}));
}

TEST_F(RenderQueueTest, SteadyFramesDoNotGrowBuffers) {
    loadScene("busy", [](Scene& s) {
        // A 20 by 20 grid with x and y from -10 to 9. At depth 30 the view reaches about 17 up and
        // down, so all 400 stay visible.
        for (int i = 0; i < 400; ++i) boxAt(s, "Box", {float(i % 20) - 10.f, float(i / 20) - 10.f, 30.f});
    });
    RenderQueue q;
    q.build(engine.scenes(), forwardView(), nullptr);
    // Taken after the first build, which may grow the buffers to fit; the 30 builds of the same
    // scene that follow must reuse them.
    const std::size_t after = q.growthCount();
    for (int frame = 0; frame < 30; ++frame) q.build(engine.scenes(), forwardView(), nullptr);
    EXPECT_EQ(q.growthCount(), after);
    EXPECT_EQ(q.opaque().size(), 1u);
    EXPECT_EQ(q.opaque()[0].instanceCount, 400u);
}
