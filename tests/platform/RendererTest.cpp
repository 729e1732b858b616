// The GL renderer on an off-screen context (SDL's EGL offscreen driver; skipped where there is no
// GL at all): pixels of small fixture scenes, and the phone-class budgets on full scenes.
#include <algorithm>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "content/CarModels.h"
#include "content/Sprites.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scene.h"
#include "platform/core/Scenes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenGl.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shaders.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/RenderShowcaseScene.h"
#include "scenes/SceneCatalog.h"
#include "support/AllocationCounter.h"
#include "support/TestSupport.h"

using namespace platform;
using namespace content;

namespace {

constexpr int kWidth = 320, kHeight = 180;
// Budgets a phone-class device can keep at 60 frames a second.
constexpr std::size_t kMaxDrawCalls = 300;
constexpr std::size_t kMaxTriangles = 150'000;

OffscreenGl& gl() {
    static OffscreenGl context(kWidth, kHeight);
    return context;
}

class RendererTest : public testing_support::EngineFixture {
protected:
    Renderer* renderer = nullptr;
    std::vector<std::uint8_t> pixels;

    void SetUp() override {
        if (!gl().ok()) GTEST_SKIP() << "no OpenGL context available: " << gl().error();
        renderer = &engine.addSystem<Renderer>(kWidth, kHeight, content::paintAllSprites);
        ASSERT_TRUE(renderer->ok());
    }
    void TearDown() override {
        if (renderer) renderer->releaseGl();
    }
    Vec4 at(int x, int yFromTop) const {
        const std::size_t i = (std::size_t(yFromTop) * kWidth + std::size_t(x)) * 4;
        return {pixels[i] / 255.f, pixels[i + 1] / 255.f, pixels[i + 2] / 255.f, pixels[i + 3] / 255.f};
    }
    // The pixel showing a world point, by the main camera.
    Vec4 atWorld(Vec3 p) const {
        const Vec3 s = Camera::main()->worldToScreenPoint(p);
        return at(std::clamp(int(s.x), 0, kWidth - 1), std::clamp(kHeight - 1 - int(s.y), 0, kHeight - 1));
    }
    void frame() {
        runFrames(1);
        ASSERT_TRUE(renderer->readPixels(pixels));
    }
};

void camera(Scene& s, Vec3 eye, Vec3 target) {
    Entity& cam = s.createEntity("Camera");
    cam.transform().setPosition(eye);
    cam.transform().lookAt(target);
    cam.addComponent<Camera>().clearColor = {0.f, 0.f, 0.f, 1.f};
}

Entity& box(Scene& s, Vec3 pos, Vec3 size, Color c) {
    MeshBuilder b("box");
    b.box({0, 0, 0}, size);
    Entity& e = s.createEntity("Box");
    e.transform().setPosition(pos);
    e.addComponent<MeshRenderer>(
        b.build(), std::vector<Material>{{"m", Material::Kind::Opaque, c, {0, 0, 0, 1}, 0.f, 0.f, false}});
    return e;
}

// A red box casting its shadow on a grey ground in the sun; the box.
Entity& sunlitBox(Scene& s) {
    camera(s, {0, 9, -9}, {0, 0, 0});
    Entity& sun = s.createEntity("Sun");
    sun.transform().setEulerAngles({60, 30, 0});
    sun.addComponent<Light>();
    box(s, {0, -0.05f, 0}, {30, 0.1f, 30}, {0.8f, 0.8f, 0.8f, 1});
    return box(s, {0, 1.f, 0}, {2, 2, 2}, {0.8f, 0.2f, 0.2f, 1});
}

}  // namespace

TEST_F(RendererTest, PaintingOneCarLeavesTheOtherAsItWas) {
    loadScene("two cars", [](Scene& s) {
        camera(s, {0, 14, -0.01f}, {0, 0, 0});
        s.createEntity("Sun").addComponent<Light>().castShadows = false;
        findByName("Sun")->transform().setEulerAngles({90, 0, 0});
        for (int i = 0; i < 2; ++i) {
            Entity& root = s.createEntity("Car" + std::to_string(i));
            root.transform().setPosition({i == 0 ? -3.f : 3.f, 0.f, 0.f});
            models::addCarVisual(root, models::playerCar(models::kMustank), {0.8f, 0.05f, 0.05f, 1.f});
        }
    });
    findByName("Car0")->findChild("Body")->getComponent<MeshRenderer>()->material(kCarPaintSlot)->color = {0.05f, 0.1f,
                                                                                                           0.85f, 1.f};
    frame();
    // Looking straight down: the bonnets (+Z is up on screen) of the left and right car.
    const Vec4 left = atWorld({-3.f, 0.95f, 1.6f}), right = atWorld({3.f, 0.95f, 1.6f});
    EXPECT_GT(left.b, left.r + 0.2f) << "repainted car";
    EXPECT_GT(right.r, right.b + 0.2f) << "the other car";
}

TEST_F(RendererTest, TheSunCastsSoftShadowsOnTheGround) {
    loadScene("shadow", [](Scene& s) {
        camera(s, {0, 16, -0.01f}, {0, 0, 0});
        Entity& sun = s.createEntity("Sun");
        sun.transform().setEulerAngles({60, 0, 0});  // light travels down and towards +Z
        sun.addComponent<Light>().fogDensity = 0.f;
        box(s, {0, -0.05f, 0}, {30, 0.1f, 30}, {0.8f, 0.8f, 0.8f, 1});
        box(s, {0, 1.f, 0}, {2, 2, 2}, {0.8f, 0.2f, 0.2f, 1});
    });
    frame();
    const Vec4 lit = atWorld({0, 0, -4}), shaded = atWorld({0, 0, 1.6f}), side = atWorld({3, 0, 1.6f});
    EXPECT_LT(shaded.g, lit.g * 0.8f) << "ground behind the box lies in its shadow";
    EXPECT_NEAR(side.g, lit.g, 0.05f) << "ground beside the shadow is lit";
    // Soft edge: a pixel on the shadow's border lies between the two.
    const Vec4 border = atWorld({1.f, 0, 1.6f});
    EXPECT_GE(border.g, shaded.g - 0.02f);
    EXPECT_LE(border.g, lit.g + 0.02f);
}

TEST_F(RendererTest, CanvasesDrawOverTheSceneInSortOrder) {
    loadScene("ui", [](Scene& s) {
        camera(s, {0, 5, -10}, {0, 0, 0});
        box(s, {0, 0, 0}, {4, 4, 4}, {1, 1, 1, 1});
        for (auto [order, color] : {std::pair{2, Color{0, 1, 0, 1}}, std::pair{1, Color{1, 0, 0, 1}}}) {
            Entity& c = s.createEntity("Canvas");
            c.addComponent<Canvas>().sortOrder = order;
            Entity& img = s.createEntity("Square", &c);
            auto& rt = img.addComponent<RectTransform>();
            rt.sizeDelta = {200, 200};
            img.addComponent<Image>(Sprite{}, color);
        }
    });
    frame();
    const Vec4 centre = at(kWidth / 2, kHeight / 2), corner = at(2, 2);
    EXPECT_GT(centre.g, 0.9f);
    EXPECT_LT(centre.r, 0.1f);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.05f);  // the black clear colour around
}

TEST_F(RendererTest, FullScenesStayWithinBudgetsAndStopAllocatingAfterTheFirstSecond) {
    std::vector<std::pair<std::string, SceneBuilder>> full = {{"RenderShowcase", scenes::buildRenderShowcaseScene}};
    SceneManager catalogue;
    scenes::registerAll(catalogue);
    // The busiest level of each environment (most draw calls and triangles along their routes).
    for (const char* level : {"parking_lot_level19", "parking_lot_level28"})
        if (catalogue.exists(level)) {
            scenes::registerAll(engine.scenes());
            full.emplace_back(level, SceneBuilder{});
        }
    for (auto& [name, builder] : full) {
        SCOPED_TRACE(name);
        if (builder)
            loadScene(name, builder);
        else
            engine.loadScene(name);
        runFrames(10, 0.1);  // the first second (in long frames): meshes upload, buffers find their size
        const std::size_t grown = renderer->growthCount();
        std::size_t worstDraws = 0, worstTriangles = 0, allocations = 0;
        for (int i = 0; i < 10; ++i) {
            runFrames(1);
            worstDraws = std::max(worstDraws, renderer->stats().drawCalls);
            worstTriangles = std::max(worstTriangles, renderer->stats().triangles);
            // The render step once more, counted on its own: game code may allocate, drawing may not.
            testing_support::AllocationCounter counter;
            renderer->render();
            allocations += counter.count();
        }
        EXPECT_EQ(renderer->growthCount(), grown) << "render buffers grew after the first second";
        EXPECT_EQ(allocations, 0u) << "the render path allocated after the first second";
        EXPECT_LE(worstDraws, kMaxDrawCalls);
        EXPECT_LE(worstTriangles, kMaxTriangles);
        EXPECT_GT(worstDraws, 10u);  // something was drawn
        RecordProperty(name + "_draw_calls", int(worstDraws));
        RecordProperty(name + "_triangles", int(worstTriangles));
    }
}

// Every tier, at the lowest scale it can be driven to, still shows what the player steers by: the
// car and the marker. Each is hidden for one more render of the same moment; the pixels where it
// stands must change.
TEST_F(RendererTest, EveryTierShowsTheCarAndTheMarkerInLevel19) {
    scenes::registerAll(engine.scenes());
    engine.addSystem<PhysicsWorld>();
    for (const QualityTier& tier : qualityTiers()) {
        SCOPED_TRACE(std::string(tier.name));
        ASSERT_TRUE(renderer->setQuality(tier, tier.minScale));
        engine.loadScene("parking_lot_level19");
        runFrames(30);  // the chase camera settles behind the car
        for (const char* name : {"car", "marker"}) {
            SCOPED_TRACE(name);
            Ref<Entity> thing = std::string(name) == "car" ? findWithTag("Player") : findByName("Destination1");
            ASSERT_TRUE(thing);
            const Vec3 s = Camera::main()->worldToScreenPoint(thing->transform().position() + Vec3(0, 0.5f, 0));
            const int cx = std::clamp(int(s.x), 6, kWidth - 7), cy = std::clamp(kHeight - 1 - int(s.y), 6, kHeight - 7);
            renderer->render();
            ASSERT_TRUE(renderer->readPixels(pixels));
            std::vector<Vec4> shown;
            for (int y = cy - 6; y <= cy + 6; ++y)
                for (int x = cx - 6; x <= cx + 6; ++x) shown.push_back(at(x, y));
            thing->setActive(false);
            renderer->render();
            ASSERT_TRUE(renderer->readPixels(pixels));
            thing->setActive(true);
            int changed = 0;
            std::size_t k = 0;
            for (int y = cy - 6; y <= cy + 6; ++y)
                for (int x = cx - 6; x <= cx + 6; ++x, ++k) {
                    const Vec4 d = glm::abs(at(x, y) - shown[k]);
                    changed += d.r + d.g + d.b > 0.15f ? 1 : 0;
                }
            // A small, pulsing, translucent marker changes fewer pixels than the car; gone, neither changes any.
            EXPECT_GT(changed, 12) << "of 169 pixels around it at " << cx << "," << cy;
        }
    }
}

// Going down the tiers and back up leaves nothing behind: the high tier draws the very pixels it
// drew before (targets, shadow map and shader variant all come back).
TEST_F(RendererTest, BackAtTheHighTierTheSameFrameDrawsTheSamePixels) {
    loadScene("shadow and glass", [](Scene& s) { sunlitBox(s); });
    frame();
    const std::vector<std::uint8_t> before = pixels;
    for (const QualityTier& tier : qualityTiers()) {
        ASSERT_TRUE(renderer->setQuality(tier, tier.minScale));
        renderer->render();
    }
    ASSERT_TRUE(renderer->setQuality(highTier(), 1.f));
    renderer->render();
    ASSERT_TRUE(renderer->readPixels(pixels));
    EXPECT_TRUE(pixels == before);
}

// Preparing a tier ahead of a try up draws nothing that shows: the frame it is made in, and then
// the tier's own frames, are the very pixels they are without it (the state it sets is put back,
// and the pixel it draws into is cleared). From a tier without shadows, the one prepared has a
// one-texel shadow map of its own.
TEST_F(RendererTest, PreparingATierLeavesEveryPixelAsItWas) {
    loadScene("shadow and glass", [](Scene& s) {
        sunlitBox(s).getComponent<MeshRenderer>()->material()->smoothness = 0.8f;  // low's highlights show
        box(s, {2.5f, 1.f, 0}, {1, 2, 1}, {0.3f, 0.6f, 0.9f, 0.4f}).getComponent<MeshRenderer>()->material()->kind =
            Material::Kind::Transparent;
    });
    const QualityTier& low = qualityTiers()[*findTier("low")];
    const QualityTier& lowest = qualityTiers()[*findTier("lowest")];
    const auto drawnAt = [&](const QualityTier& tier) {
        EXPECT_TRUE(renderer->setQuality(tier, tier.scale));
        renderer->render();
        EXPECT_TRUE(renderer->readPixels(pixels));
        return pixels;
    };
    const std::vector<std::uint8_t> atLow = drawnAt(low), atLowest = drawnAt(lowest);
    ASSERT_FALSE(atLow == atLowest);
    renderer->prepare(low);
    EXPECT_TRUE(drawnAt(lowest) == atLowest) << "the frame that prepares low";
    EXPECT_TRUE(drawnAt(low) == atLow);
}

// A reduced scale shrinks the 3D picture only: the UI is drawn over the scaled-up picture at full
// resolution, so its edges stay one pixel sharp.
TEST_F(RendererTest, ScaledTiersDrawTheUiAtFullResolution) {
    loadScene("ui over a scaled scene", [](Scene& s) {
        camera(s, {0, 5, -10}, {0, 0, 0});
        box(s, {0, 0, 0}, {4, 4, 4}, {1, 1, 1, 1});
        Entity& c = s.createEntity("Canvas");
        c.addComponent<Canvas>();
        Entity& img = s.createEntity("Square", &c);
        img.addComponent<RectTransform>().sizeDelta = {200, 200};
        img.addComponent<Image>(Sprite{}, Color{0, 1, 0, 1});
    });
    const QualityTier& lowest = qualityTiers().back();
    ASSERT_TRUE(renderer->setQuality(lowest, lowest.minScale));
    frame();
    EXPECT_EQ(renderer->sceneWidth(), int(std::lround(kWidth * lowest.minScale)));
    // The square is 200 reference pixels of 720 high: 50 pixels here, centred.
    const int left = kWidth / 2 - 25, row = kHeight / 2;
    EXPECT_GT(at(left + 1, row).g, 0.95f);
    EXPECT_LT(at(left + 1, row).r, 0.05f);
    EXPECT_GT(at(left - 2, row).r, 0.3f) << "the white box around, not green";
    EXPECT_LT(at(left - 2, row).g - at(left - 2, row).r, 0.05f);
}

// Over a scaled view the UI layer is kept between frames and redrawn only where it changed: what
// a changed, moved or hidden element leaves behind is the scene, what stayed is still there; a
// change over much of the window is drawn straight over the picture, and the layer taken up again
// afterwards; a resize draws the whole layer again.
TEST_F(RendererTest, TheKeptUiLayerFollowsEveryChange) {
    ASSERT_TRUE(renderer->setQuality(*std::find_if(qualityTiers().begin(), qualityTiers().end(),
                                                   [](const QualityTier& t) { return t.name == "low"; }),
                                     0.75f));
    loadScene("ui that changes", [](Scene& s) {
        camera(s, {0, 5, -10}, {0, 0, 0});
        box(s, {0, 0, 0}, {30, 30, 30}, {1, 1, 1, 1});
        Entity& c = s.createEntity("Canvas");
        c.addComponent<Canvas>();
        for (auto [name, x] : {std::pair{"Left", -400.f}, std::pair{"Right", 400.f}}) {
            Entity& img = s.createEntity(name, &c);
            auto& rt = img.addComponent<RectTransform>();
            rt.sizeDelta = {200, 200};
            rt.anchoredPosition = {x, 0};
            img.addComponent<Image>(Sprite{}, Color{0, 1, 0, 1});
        }
        Entity& big = s.createEntity("Big", &c);
        big.addComponent<RectTransform>().sizeDelta = {900, 500};
        big.addComponent<Image>(Sprite{}, Color{0, 0, 1, 1});
    });
    Ref<Entity> big = findByName("Big");
    ASSERT_TRUE(big);
    big->setActive(false);
    // 200 reference pixels of 720 high are 50 here; the two squares sit 100 pixels either side.
    const int row = kHeight / 2, left = kWidth / 2 - 100, right = kWidth / 2 + 100, middle = kWidth / 2;
    auto green = [&](int x) { return at(x, row).g > 0.9f && at(x, row).r < 0.1f; };
    auto red = [&](int x) { return at(x, row).r > 0.9f && at(x, row).g < 0.1f; };
    frame();
    ASSERT_TRUE(green(left) && green(right));
    ASSERT_FALSE(green(middle));
    findByName("Right")->getComponent<Image>()->color = {1, 0, 0, 1};
    frame();
    EXPECT_TRUE(green(left)) << "unchanged, not redrawn, still shown";
    EXPECT_TRUE(red(right)) << "recoloured";
    findByName("Left")->getComponent<RectTransform>()->anchoredPosition = {0, 0};
    frame();
    EXPECT_TRUE(green(middle)) << "moved here";
    EXPECT_FALSE(green(left)) << "left nothing behind where it was";
    findByName("Right")->setActive(false);
    frame();
    EXPECT_FALSE(red(right)) << "hidden";
    EXPECT_TRUE(green(middle));
    auto blue = [&](int x) { return at(x, row).b > 0.9f && at(x, row).g < 0.1f; };
    big->setActive(true);  // drawn over the other two
    frame();
    EXPECT_TRUE(blue(middle)) << "a wide change, drawn straight";
    frame();
    EXPECT_TRUE(blue(middle)) << "the same, from the layer made whole again";
    EXPECT_TRUE(blue(middle + 40));
    big->setActive(false);
    frame();
    frame();
    EXPECT_TRUE(green(middle)) << "what the wide panel covered";
    EXPECT_FALSE(blue(middle + 40));
    renderer->resize(kWidth / 2, kHeight / 2);
    frame();
    renderer->resize(kWidth, kHeight);
    frame();
    EXPECT_TRUE(green(middle)) << "drawn again after the targets were made anew";
    EXPECT_FALSE(green(left));
}

TEST_F(RendererTest, DebugOverlayShowsFrameFiguresAndPhysicsLinesOnlyWhenOn) {
    engine.addSystem<PhysicsWorld>();
    loadScene("debug", [](Scene& s) {
        camera(s, {0, 4, -12}, {0, 1, 0});
        Entity& trigger = s.createEntity("Trigger");
        trigger.transform().setPosition({0, 1, 0});
        trigger.addComponent<BoxCollider>(Vec3(6, 2, 4)).isTrigger = true;
    });
    auto count = [&](auto&& wanted, int yFrom, int yTo) {
        int n = 0;
        for (int y = yFrom; y < yTo; ++y)
            for (int x = 0; x < kWidth; ++x) n += wanted(at(x, y)) ? 1 : 0;
        return n;
    };
    auto green = [](Vec4 c) { return c.g > 0.5f && c.r < 0.5f && c.b < 0.5f; };
    auto yellow = [](Vec4 c) { return c.r > 0.7f && c.g > 0.7f && c.b < 0.6f; };
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "overlay on" : "overlay off");
        renderer->setDebugOverlay(on);
        frame();
        frame();
        EXPECT_EQ(count(green, kHeight / 4, kHeight) > 20, on) << "trigger box lines";
        EXPECT_EQ(count(yellow, 0, kHeight / 4) > 20, on) << "frame figures";
    }
}

namespace {
// Asks for another scene in its first frame, as a menu button does.
class LoadsNextScene : public Component {
public:
    explicit LoadsNextScene(std::string next) : next_(std::move(next)) {}
    void onFrame() override {
        if (!next_.empty()) Scenes::load(std::exchange(next_, {}));
    }

private:
    std::string next_;
};

SceneBuilder oneBox(Color color, std::string next = {}) {
    return [color, next](Scene& s) {
        camera(s, {0, 5, -10}, {0, 0, 0});
        box(s, {0, 0, 0}, {4, 4, 4}, color);
        if (!next.empty()) s.createEntity("Button").addComponent<LoadsNextScene>(next);
    };
}
}  // namespace

TEST_F(RendererTest, AFrameThatEndsInALoadKeepsTheLastPictureAndTheNextFrameShowsTheNewScene) {
    auto red = [](Vec4 c) { return c.r > 0.3f && c.g < 0.1f; };
    auto blue = [](Vec4 c) { return c.b > 0.3f && c.r < 0.1f; };
    engine.scenes().registerScene("blue", oneBox({0.1f, 0.1f, 1.f, 1.f}));
    loadScene("red", oneBox({1.f, 0.1f, 0.1f, 1.f}));
    frame();
    ASSERT_TRUE(red(atWorld({0, 0, 0})));
    engine.scenes().registerScene("red asking", oneBox({1.f, 0.1f, 0.1f, 1.f}, "blue"));
    engine.loadScene("red asking");
    const std::uint64_t drawn = renderer->stats().frames;
    frame();  // ends in the load of "blue"
    EXPECT_EQ(engine.scenes().activeName(), "blue");
    EXPECT_TRUE(renderer->keptPicture());
    EXPECT_EQ(renderer->stats().frames, drawn) << "the leaving scene was drawn once more";
    EXPECT_TRUE(red(atWorld({0, 0, 0}))) << "the picture on screen is still the last one drawn";
    frame();
    EXPECT_FALSE(renderer->keptPicture());
    EXPECT_TRUE(blue(atWorld({0, 0, 0}))) << "the new scene's first frame";
}

TEST_F(RendererTest, TheFirstFrameIsDrawnEvenWhenItEndsInALoad) {
    // A scene that hands over at once (a broken level going back to its list) still gives the
    // window a picture: there is none to keep yet.
    engine.scenes().registerScene("blue", oneBox({0.1f, 0.1f, 1.f, 1.f}));
    loadScene("red asking", oneBox({1.f, 0.1f, 0.1f, 1.f}, "blue"));
    frame();
    EXPECT_FALSE(renderer->keptPicture());
    EXPECT_EQ(renderer->stats().frames, 1u);
    const Vec4 c = atWorld({0, 0, 0});
    EXPECT_GT(c.r, 0.3f) << "the first scene's picture";
}

TEST(Shaders, BuildOnDesktopGlAndOnGlesThreeWithOnlyTheVersionLineChanged) {
    for (auto [api, dialect, name] :
         {std::tuple{OffscreenGl::Api::DesktopCore33, shaders::Dialect::Desktop330, "GL 3.3 core"},
          std::tuple{OffscreenGl::Api::Es30, shaders::Dialect::Es300, "GLSL ES 3.00"}}) {
        SCOPED_TRACE(name);
        OffscreenGl context(64, 64, api);
        if (!context.ok()) {
            ADD_FAILURE() << "no " << name << " context: " << context.error();
            continue;
        }
        EXPECT_EQ(shaders::buildAll(dialect), "");
    }
}
