// Canvases on screens of other shapes than 16:9: the reference screen stays 720 high with square
// pixels, so a circle is drawn round, corner controls sit in the window's corners and a click on
// where a button is drawn presses it, a full-screen overlay covers the whole window, and a row
// too wide for a narrow screen is drawn smaller.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/SpriteCatalog.h"
#include "platform/core/Lookup.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiDrawList.h"
#include "support/TestSupport.h"
#include "support/UiAtlases.h"

using namespace platform;
using namespace content;

namespace {

// Draws one small scene on windows of several shapes and checks, in window pixels, where its parts
// land. SetUp() builds the scene for each test; the tests that draw walk kScreens, call use() to
// resize, then measure one element at a time with drawn(). use() has to come first, because
// drawn() and clickAt() both read the size it sets. Layout is given in reference pixels but
// measured in window pixels, so expectations are scaled by the ratio of the two heights.
struct Screen {
    const char* name;
    Vec2 pixels;
    Vec2 reference;
};
const Screen kScreens[] = {
    {"16:9", {1280.f, 720.f}, {1280.f, 720.f}},          {"16:9 full HD", {1920.f, 1080.f}, {1280.f, 720.f}},
    {"19.5:9 phone", {2340.f, 1080.f}, {1560.f, 720.f}}, {"4:3 tablet", {1024.f, 768.f}, {960.f, 720.f}},
    {"tall window", {1280.f, 1440.f}, {960.f, 1080.f}},  // narrower than 4:3: grows taller instead
};

// Starts inside out, so the first vertex sets both corners. If nothing is drawn it stays that way,
// with a size of about -2e9, and cannot pass for a small box at the origin.
struct Box {
    Vec2 min{1e9f}, max{-1e9f};
    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
};

class CanvasShape : public testing_support::EngineFixture {
protected:
    SafeArea& screen = engine.addSystem<SafeArea>();
    InputSystem& input = engine.addSystem<InputSystem>();
    UiDrawList list;
    // Everything element() made, which is what drawn() hides and shows. The canvases are left out
    // on purpose: switching one off would take its children with it.
    std::vector<Entity*> drawables;
    std::vector<std::string> clicks;
    static constexpr const char* kCorners[4] = {"BottomLeft", "BottomRight", "TopLeft", "TopRight"};

    // One point serves as both anchors and the pivot, so `position` is the gap between a point of
    // the parent and the same point of the element. Anchor {1, 1} with position {-20, -20} puts
    // the top right corner 20 in from the parent's.
    Entity& element(Scene& s, Entity& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
        Entity& e = s.createEntity(name, &parent);
        auto& rt = e.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        drawables.push_back(&e);
        return e;
    }
    static Entity& fullScreenCanvas(Scene& s, const std::string& name, int order) {
        Entity& e = s.createEntity(name);
        e.addComponent<Canvas>().sortOrder = order;
        auto& rt = e.addComponent<RectTransform>();
        rt.anchorMin = {0.f, 0.f};
        rt.anchorMax = {1.f, 1.f};
        rt.sizeDelta = {0.f, 0.f};
        return e;
    }

    void SetUp() override {
        loadScene("Shapes", [this](Scene& s) {
            Entity& back = fullScreenCanvas(s, "Backdrop", -1);
            Entity& overlay = element(s, back, "Overlay", {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f});
            auto* rt = overlay.getComponent<RectTransform>();
            // element() pins both anchors to one point; moving the upper one to the far corner
            // makes the overlay stretch with its parent, and the zero size adds nothing to that.
            rt->anchorMax = {1.f, 1.f};
            overlay.addComponent<Image>().raycastTarget = false;

            Entity& ui = fullScreenCanvas(s, "Ui", 0);
            element(s, ui, "Circle", {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f})
                .addComponent<Image>(Sprite{sprites::kCircle});
            for (int i = 0; i < 4; ++i) {
                // The order of kCorners matters: the low bit of i picks right, the next picks top,
                // so 1 is BottomRight at {1, 0}.
                const Vec2 anchor{float(i % 2), float(i / 2)};
                // Maps anchor 0 to +20 and anchor 1 to -20, so BottomRight gets {-20, 20},
                // pointing into the screen.
                const Vec2 inwards = (Vec2(1.f) - 2.f * anchor) * 20.f;
                Entity& b = element(s, ui, kCorners[i], anchor, inwards, {100.f, 100.f});
                b.addComponent<Image>(Sprite{sprites::kCircle});
                // i is captured by value because the loop variable is gone by the time a click
                // arrives.
                b.addComponent<Button>().addListener(kCorners[i], [this, i] { clicks.push_back(kCorners[i]); });
            }
            // A row designed 1070 wide with 105 kept free at each side: it fits 16:9 exactly.
            Entity& row = element(s, ui, "Row", {0.5f, 0.5f}, {0.f, -250.f}, {1070.f, 100.f});
            row.addComponent<Image>();
            auto& fit = row.addComponent<FitInParent>();
            fit.size = {1070.f, 100.f};
            fit.margin = {105.f, 0.f};
        });
    }

    // Drawing takes its size from `screen` and clicks go through `input`, so both must be told or
    // they would disagree. The frame lets the scene run once at the new size before anything is
    // measured.
    void use(const Screen& s) {
        screen.setScreenSize(s.pixels);
        input.setWindowSize(s.pixels);
        runFrames(1);
    }
    // The window-pixel box `only` is drawn in (origin bottom-left), everything else hidden.
    Box drawn(Entity* only) {
        // `only` must be something element() made; null or any other entity matches no entry, and
        // everything is hidden.
        for (Entity* e : drawables) {
            e->setActive(e == only);
            // The keyboard focus ring is drawn round a button, not part of its shape.
            if (auto* b = e->getComponent<platform::Button>()) b->setFocused(false);
        }
        // The list is reused between calls, and vertices left from the last element would widen
        // this box.
        list.clear();
        list.addCanvases(engine.scenes(), screen.screenSize(), testing_support::spriteAtlas(),
                         testing_support::fontAtlas());
        // Switched back on before returning, since the tests click a button straight after
        // measuring it.
        for (Entity* e : drawables) e->setActive(true);
        Box b;
        for (const UiVertex& v : list.vertices()) {
            b.min = glm::min(b.min, v.position);
            b.max = glm::max(b.max, v.position);
        }
        return b;
    }
    // Takes a point as drawn() reports it, measured from the bottom. The BottomLeft button is
    // centred at y = 70 on a 720 high window, so SDL gets 650. Press and release reuse one event,
    // which keeps them on the same pixel.
    void clickAt(Vec2 drawnPixel) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(drawnPixel.x);
        e.button.y = int(screen.screenSize().y - drawnPixel.y);  // SDL counts from the top
        input.handle(e);
        e.type = SDL_MOUSEBUTTONUP;
        input.handle(e);
        runFrames(1);
    }
};

TEST_F(CanvasShape, ReferenceScreenIs720HighWithSquarePixels) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        EXPECT_FLOAT_EQ(Canvas::referenceSizeFor(s.pixels).x, s.reference.x);
        EXPECT_FLOAT_EQ(Canvas::referenceSizeFor(s.pixels).y, s.reference.y);
    }
}

TEST_F(CanvasShape, CirclesStayRoundCornersStayInTheCornersAndClicksLandWhereButtonsAreDrawn) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        use(s);
        // A single ratio does for both axes because the pixels are square. At 1920x1080 it is 1.5,
        // so the 200 unit circle must measure 300.
        const float pixel = s.pixels.y / s.reference.y;  // window pixels per reference pixel
        const Box circle = drawn(findByName("Circle").get());
        EXPECT_NEAR(circle.size().x, circle.size().y, 0.01f) << "round, not an oval";
        EXPECT_NEAR(circle.size().y, 200.f * pixel, 0.01f);
        EXPECT_NEAR(circle.centre().x, s.pixels.x * 0.5f, 0.01f) << "centred stays centred";
        EXPECT_NEAR(circle.centre().y, s.pixels.y * 0.5f, 0.01f);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(kCorners[i]);
            const Box b = drawn(findByName(kCorners[i]).get());
            EXPECT_NEAR(b.size().x, b.size().y, 0.01f);
            // 20 reference pixels in from both edges of its corner.
            const Vec2 corner{float(i % 2) * s.pixels.x, float(i / 2) * s.pixels.y};
            // The corner of the button's box that faces its window corner: for BottomRight the
            // largest x and the smallest y.
            const Vec2 nearest{i % 2 ? b.max.x : b.min.x, i / 2 ? b.max.y : b.min.y};
            EXPECT_NEAR(std::abs(nearest.x - corner.x), 20.f * pixel, 0.01f);
            EXPECT_NEAR(std::abs(nearest.y - corner.y), 20.f * pixel, 0.01f);
            clicks.clear();
            clickAt(b.centre());
            // Comparing the whole list, cleared just before, also catches a second click or a
            // neighbour being pressed.
            EXPECT_EQ(clicks, std::vector<std::string>{kCorners[i]});
        }
    }
}

TEST_F(CanvasShape, FullScreenOverlaysCoverTheWholeWindow) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        use(s);
        // All four edges are checked, so an overlay of the right size in the wrong place fails
        // too.
        const Box overlay = drawn(findByName("Overlay").get());
        EXPECT_NEAR(overlay.min.x, 0.f, 0.01f);
        EXPECT_NEAR(overlay.min.y, 0.f, 0.01f);
        EXPECT_NEAR(overlay.max.x, s.pixels.x, 0.01f);
        EXPECT_NEAR(overlay.max.y, s.pixels.y, 0.01f);
    }
}

TEST_F(CanvasShape, ARowTooWideForANarrowScreenIsDrawnSmallerAndNeverLarger) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        use(s);
        const float pixel = s.pixels.y / s.reference.y;
        // The free width is the reference width less 105 at each side. At 960 that is 750 / 1070,
        // about 0.70; at 1560 it would be 1.26, and the cap keeps the row at its designed size.
        const float expected = std::min(1.f, (s.reference.x - 210.f) / 1070.f);
        const Box row = drawn(findByName("Row").get());
        EXPECT_NEAR(row.size().x, 1070.f * expected * pixel, 0.05f);
        EXPECT_NEAR(row.size().y, 100.f * expected * pixel, 0.05f) << "shrunk evenly";
        // Where the row just fits or is shrunk, its left edge lies exactly on the margin, so the
        // tolerance is needed for rounding.
        EXPECT_GE(row.min.x, 105.f * pixel - 0.05f) << "clear of the margin";
        EXPECT_NEAR(row.centre().x, s.pixels.x * 0.5f, 0.05f);
    }
}

}  // namespace
