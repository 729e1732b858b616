// Canvas drawing on the CPU: what is hidden, the order canvases and children come in, nine-slice
// corners, rotation about the pivot carried to children, button tints and sprite swaps, and text
// lines, alignment and wrapping. Also the sprite pictures themselves.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/SpriteCatalog.h"
#include "content/Sprites.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "support/TestSupport.h"
#include "support/UiAtlases.h"

using namespace platform;
using namespace content;

namespace {

const SpriteAtlas& atlas() { return testing_support::spriteAtlas(); }
const FontAtlas& font() { return testing_support::fontAtlas(); }

// Both anchors sit on the parent's bottom-left corner, so pos is the element's centre measured
// from that corner and size is its full size. {100, 100} with {50, 50} covers 75..125 on both
// axes. A test that needs another anchor overwrites it after this call, as the wheel test does.
Entity& element(Scene& s, Entity* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Entity& e = s.createEntity(name, parent);
    auto& rt = e.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.f, 0.f};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return e;
}

// The canvas is a root entity, so several canvases in one scene are ordered by sortOrder and not
// by a shared parent.
Entity& canvas(Scene& s, const std::string& name, int order) {
    Entity& e = s.createEntity(name);
    e.addComponent<Canvas>().sortOrder = order;
    return e;
}

// Starts inside out, so the first vertex replaces both corners. Over an empty range it stays that
// way, with min greater than max.
struct Box {
    Vec2 min{1e9f}, max{-1e9f};
};
// The range must lie inside v; nothing checks it. A plain image takes six vertices, so (v, 6, 6)
// is the second image drawn.
Box boundsOf(const std::vector<UiVertex>& v, std::size_t first, std::size_t count) {
    Box b;
    for (std::size_t i = first; i < first + count; ++i)
        b.min = glm::min(b.min, v[i].position), b.max = glm::max(b.max, v[i].position);
    return b;
}

class UiDrawListTest : public testing_support::EngineFixture {
protected:
    UiDrawList list;
    // Draws at the reference size, so window pixels equal reference pixels.
    const std::vector<UiVertex>& draw(Vec2 screen = {1280.f, 720.f}) {
        // The caller gets a reference to the list's vertices, not a copy. The next draw()
        // therefore changes what an earlier reference shows, and a test must measure the first
        // drawing before it asks for another.
        list.clear();
        list.addCanvases(engine.scenes(), screen, atlas(), font());
        return list.vertices();
    }
    // A round pedal at (100, 100), alone on its canvas.
    EventTrigger& loadPedal() {
        // Filled in by the scene builder below, so loadScene has to run the builder before it
        // returns.
        EventTrigger* pedal = nullptr;
        loadScene("pedal", [&](Scene& s) {
            Entity& root = canvas(s, "C", 0);
            Entity& e = element(s, &root, "Pedal", {100, 100}, {64, 64});
            e.addComponent<Image>(Sprite{sprites::kCircle});
            pedal = &e.addComponent<EventTrigger>();
        });
        return *pedal;
    }
};

}  // namespace

// Seven images are made and two may be drawn. The other five each have their own reason to be
// hidden: a disabled image, zero alpha, an inactive entity, a child of one, and a disabled canvas.
// Top is created before Bottom, so drawing in creation order would put green first and fail.
TEST_F(UiDrawListTest, HiddenElementsDrawNothingAndCanvasesGoInSortOrder) {
    loadScene("ui", [](Scene& s) {
        Entity& top = canvas(s, "Top", 5);
        element(s, &top, "Green", {100, 100}, {50, 50}).addComponent<Image>(Sprite{}, Color{0, 1, 0, 1});
        Entity& bottom = canvas(s, "Bottom", -1);
        element(s, &bottom, "Red", {100, 100}, {50, 50}).addComponent<Image>(Sprite{}, Color{1, 0, 0, 1});
        element(s, &bottom, "Disabled", {300, 100}, {50, 50}).addComponent<Image>().setEnabled(false);
        element(s, &bottom, "Clear", {300, 100}, {50, 50}).addComponent<Image>(Sprite{}, Color{1, 1, 1, 0});
        Entity& off = element(s, &bottom, "Inactive", {400, 100}, {50, 50});
        off.addComponent<Image>();
        element(s, &off, "ChildOfInactive", {0, 0}, {10, 10}).addComponent<Image>();
        Entity& hiddenCanvas = canvas(s, "HiddenCanvas", 0);
        element(s, &hiddenCanvas, "Blue", {0, 0}, {10, 10}).addComponent<Image>();
        // Only the Canvas component is switched off here. Its entity and the image below it stay
        // active, unlike the case of Inactive.
        hiddenCanvas.getComponent<Canvas>()->setEnabled(false);
    });
    // The child's own active flag is left alone, so it can disappear only through its parent.
    findByName("Inactive")->setActive(false);
    const auto& v = draw();
    // Two images at six vertices each. Red therefore fills 0..5 and green 6..11.
    ASSERT_EQ(v.size(), 12u);  // red, then green on top
    EXPECT_EQ(v[0].color, Vec4(1, 0, 0, 1));
    EXPECT_EQ(v[6].color, Vec4(0, 1, 0, 1));
    const Box red = boundsOf(v, 0, 6);
    EXPECT_EQ(red.min, Vec2(75, 75));
    EXPECT_EQ(red.max, Vec2(125, 125));
}

TEST_F(UiDrawListTest, PanelsKeepTheirCornersAndTheCanvasScalesWithTheWindow) {
    loadScene("panel", [](Scene& s) {
        Entity& c = canvas(s, "C", 0);
        element(s, &c, "Panel", {640, 360}, {400, 100}).addComponent<Image>(Sprite{sprites::kPanel});
    });
    const auto& v = draw();
    // Nine slices, each a quad of six vertices, make 54. A panel drawn as one stretched quad would
    // give 6.
    ASSERT_EQ(v.size(), 9u * 6u);
    const SpriteRegion* panel = atlas().find(sprites::kPanel);
    ASSERT_NE(panel, nullptr);
    // The bottom-left corner slice is border x border reference pixels, whatever the stretch.
    const Box corner = boundsOf(v, 0, 6);
    EXPECT_FLOAT_EQ(corner.max.x - corner.min.x, panel->border);
    EXPECT_FLOAT_EQ(corner.max.y - corner.min.y, panel->border);
    // This refills the list that v refers to, so the corner had to be measured before this line.
    const auto& half = draw({640.f, 360.f});
    const Box all = boundsOf(half, 0, half.size());
    EXPECT_EQ(all.min, Vec2(220, 155));  // 440..840 x 310..410 at half the reference size
    EXPECT_EQ(all.max, Vec2(420, 205));
}

// A square sprite in a 380 x 500 rectangle is limited by the shorter side, so it becomes 380 x
// 380. Centred on y = 300 it spans 110..490, which leaves 60 free above and below.
TEST_F(UiDrawListTest, PreserveAspectFitsTheSpriteInsideItsRectangle) {
    loadScene("portrait", [](Scene& s) {
        Entity& c = canvas(s, "C", 0);
        element(s, &c, "Stretched", {300, 300}, {380, 500}).addComponent<Image>(Sprite{sprites::kPortraitAnna});
        auto& kept = element(s, &c, "Kept", {900, 300}, {380, 500}).addComponent<Image>(Sprite{sprites::kPortraitAnna});
        kept.preserveAspect = true;
    });
    const auto& v = draw();
    ASSERT_EQ(v.size(), 12u);
    const Box stretched = boundsOf(v, 0, 6), kept = boundsOf(v, 6, 6);
    EXPECT_EQ(stretched.max - stretched.min, Vec2(380, 500));
    EXPECT_EQ(kept.max - kept.min, Vec2(380, 380));  // the square portrait, as wide as it can be
    EXPECT_EQ((kept.min + kept.max) * 0.5f, Vec2(900, 300));
}

// Unturned, the wheel spans 150..250 by 180..220; after a quarter turn it spans 180..220 by
// 150..250. The marker starts 50 to the right of the pivot, at (250, 200), and the same turn takes
// it to 50 above, at (200, 250).
TEST_F(UiDrawListTest, RotationTurnsAboutThePivotAndCarriesToChildren) {
    loadScene("wheel", [](Scene& s) {
        Entity& c = canvas(s, "C", 0);
        Entity& wheel = element(s, &c, "Wheel", {200, 200}, {100, 40});
        wheel.addComponent<Image>();
        wheel.transform().setLocalEulerAngles({0, 0, 90});
        element(s, &wheel, "Marker", {0, 0}, {10, 10}).addComponent<Image>();
        // The marker sits at the right end of the unturned wheel: anchor (1, 0.5) of the parent.
        auto* rt = wheel.children()[0]->getComponent<RectTransform>();
        // Replaces the corner anchor that element() set. With an anchored position of zero the
        // marker's centre lies exactly on the anchor.
        rt->anchorMin = rt->anchorMax = {1.f, 0.5f};
    });
    const auto& v = draw();
    ASSERT_EQ(v.size(), 12u);
    const Box wheel = boundsOf(v, 0, 6), marker = boundsOf(v, 6, 6);
    // Compared with a tolerance because the sine and cosine of 90 degrees are not exact in
    // floating point.
    EXPECT_NEAR(wheel.min.x, 180.f, 1e-3f);  // 100 x 40 turned upright about its centre
    EXPECT_NEAR(wheel.max.y, 250.f, 1e-3f);
    // A quarter turn anticlockwise carries the right end to the top.
    EXPECT_NEAR((marker.min.x + marker.max.x) * 0.5f, 200.f, 1e-3f);
    EXPECT_NEAR((marker.min.y + marker.max.y) * 0.5f, 250.f, 1e-3f);
}

TEST_F(UiDrawListTest, ButtonsShowPressedAndDisabledLooks) {
    struct Case {
        const char* name;
        bool pressed, interactable;
        // The expected vertex colour, with red, green and blue already multiplied by alpha. The
        // disabled tint 0.25 with alpha 0.5 thus arrives as 0.125 with alpha 0.5, while the
        // pressed tint has alpha 1 and stays 0.5.
        Vec4 color;
        const char* sprite;
    } cases[] = {
        {"idle", false, true, {1, 1, 1, 1}, sprites::kCircle},
        {"pressed", true, true, {0.5f, 0.5f, 0.5f, 1}, sprites::kRing},
        {"disabled", false, false, {0.25f * 0.5f, 0.25f * 0.5f, 0.25f * 0.5f, 0.5f}, sprites::kPadlock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadScene(c.name, [&](Scene& s) {
            Entity& root = canvas(s, "C", 0);
            Entity& e = element(s, &root, "B", {100, 100}, {64, 64});
            e.addComponent<Image>(Sprite{sprites::kCircle});
            auto& b = e.addComponent<Button>();
            b.pressedTint = {0.5f, 0.5f, 0.5f, 1};
            b.disabledTint = {0.25f, 0.25f, 0.25f, 0.5f};
            b.pressedSprite = {sprites::kRing};
            b.disabledSprite = {sprites::kPadlock};
            b.setPressed(c.pressed);
            b.interactable = c.interactable;
        });
        const auto& v = draw();
        // Six vertices are one image, which also shows that the scene of the previous case is no
        // longer drawn.
        ASSERT_EQ(v.size(), 6u);
        EXPECT_NEAR(v[0].color.r, c.color.r, 1e-5f);
        EXPECT_NEAR(v[0].color.a, c.color.a, 1e-5f);
        const SpriteRegion* r = atlas().find(c.sprite);
        ASSERT_NE(r, nullptr);
        // The vertices carry no sprite name, so the sprite is recognised by its place in the
        // atlas: the bounds of the six texture coordinates must equal the region found for the
        // expected name.
        const Box uv = [&] {
            Box b;
            for (std::size_t i = 0; i < 6; ++i) b.min = glm::min(b.min, v[i].uv), b.max = glm::max(b.max, v[i].uv);
            return b;
        }();
        EXPECT_EQ(uv.min, r->uvMin);
        EXPECT_EQ(uv.max, r->uvMax);
    }
}

TEST_F(UiDrawListTest, TheFocusedButtonWearsARingJustOutsideItDrawnOverItsChildrenOnly) {
    Button* button = nullptr;
    loadScene("focus", [&](Scene& s) {
        Entity& root = canvas(s, "C", 0);
        Entity& e = element(s, &root, "B", {200, 200}, {100, 60});
        e.addComponent<Image>(Sprite{sprites::kCircle});
        button = &e.addComponent<Button>();
        // (50, 30) from the button's bottom-left corner is the middle of its 100 x 60 rectangle.
        element(s, &e, "Label", {50, 30}, {80, 40}).addComponent<Image>();
        element(s, &root, "Popup", {200, 200}, {20, 20}).addComponent<Image>();  // a later sibling
    });
    // Kept as a number because the next draw() rewrites the list. Three images give 18 vertices,
    // and whatever the focused drawing has beyond that is the ring.
    const std::size_t plain = draw().size();
    button->setFocused(true);
    const auto& v = draw();
    ASSERT_GT(v.size(), plain);
    // Button, label, ring, then the later sibling over it.
    const std::size_t ring = v.size() - plain;
    // The ring starts at 12, after six vertices for the button and six for its label. The button
    // spans 150..250 by 170..230, so the limits below allow the ring to reach less than 15 pixels
    // beyond its edge.
    const Box box = boundsOf(v, 12, ring);
    EXPECT_LT(box.min.x, 150.f);
    EXPECT_GT(box.min.x, 135.f) << "just outside the button";
    EXPECT_GT(box.max.y, 230.f);
    EXPECT_LT(box.max.y, 245.f);
    // The popup comes after the ring, so it covers it where they overlap. Its corner at 190 is the
    // centre 200 less half of its size 20.
    const Box popup = boundsOf(v, 12 + ring, 6);
    EXPECT_EQ(popup.min, Vec2(190.f, 190.f));
    bool white = false;
    for (std::size_t i = 12; i < 12 + ring; ++i) white = white || v[i].color == Vec4(1.f);
    EXPECT_TRUE(white);
    // The test does not take the focus away first, so the ring has to vanish with the entity. The
    // label goes too, and only the popup's six vertices remain.
    button->entity().setActive(false);
    EXPECT_EQ(draw().size(), 6u) << "a hidden button has no ring";
}

TEST_F(UiDrawListTest, APedalLooksPressedWhileAFingerHoldsItAndNotAfterItIsHidden) {
    EventTrigger* pedal = &loadPedal();
    pedal->heldTint = {0.5f, 0.5f, 0.5f, 1};
    // Draws anew on every call, so each check sees the state at that moment. The pedal has to be
    // visible, since vertex 0 is read without a size check.
    const auto red = [&] { return draw()[0].color.r; };
    EXPECT_FLOAT_EQ(red(), 1.f);
    pedal->fire(EventTrigger::Type::PointerDown, {1, {100, 100}, {}});
    // Two pointer ids hold the pedal at once. A simple pressed flag would be cleared by the first
    // release and fail the check after it.
    pedal->fire(EventTrigger::Type::PointerDown, {2, {100, 100}, {}});
    EXPECT_FLOAT_EQ(red(), 0.5f);
    pedal->fire(EventTrigger::Type::PointerUp, {1, {100, 100}, {}});
    EXPECT_FLOAT_EQ(red(), 0.5f) << "a second finger still holds it";
    pedal->fire(EventTrigger::Type::PointerUp, {2, {100, 100}, {}});
    EXPECT_FLOAT_EQ(red(), 1.f);
    // Hidden while held: its up never arrives, and it comes back unpressed.
    pedal->fire(EventTrigger::Type::PointerDown, {3, {100, 100}, {}});
    // Finger 3 gets no PointerUp at all. Hiding the pedal must forget it by itself, or the pedal
    // would come back looking held for good.
    pedal->entity().setActive(false);
    pedal->entity().setActive(true);
    EXPECT_FLOAT_EQ(red(), 1.f);
}

TEST_F(UiDrawListTest, ASeeThroughControlTurnsSolidUnderAFingerAndBackWhenLetGo) {
    // Unlike the test above, which fires events at the pedal directly, this one sends raw pointer
    // input and leaves it to the input system to find the pedal.
    auto& input = engine.addSystem<InputSystem>();
    EventTrigger* pedal = &loadPedal();
    pedal->add(EventTrigger::Type::PointerDown, "Press", [](const PointerEvent&) {});
    pedal->idleTint = {1, 1, 1, 0.6f};
    const auto alpha = [&] { return draw()[0].color.a; };
    EXPECT_FLOAT_EQ(alpha(), 0.6f) << "nobody holds it";
    input.pointerDown(1, {100, 100});
    EXPECT_FLOAT_EQ(alpha(), 1.f) << "held";
    // The pedal spans 68..132, so (400, 400) is well outside it. The hold belongs to the finger
    // that went down on it and not to the finger's present position, and the release out there
    // must still end it.
    input.pointerMove(1, {400, 400});
    EXPECT_FLOAT_EQ(alpha(), 1.f) << "a finger that slides off still holds it";
    input.pointerUp(1, {400, 400});
    EXPECT_FLOAT_EQ(alpha(), 0.6f);
}

TEST_F(UiDrawListTest, TextBreaksLinesAlignsAndWraps) {
    // Stops early when the font is missing, since every count and position below needs its glyphs.
    ASSERT_TRUE(font().loaded());
    struct Case {
        const char* name;
        std::string text;
        Text::Align align;
        float width;
        int lines;
    } cases[] = {
        {"one line", "09:47", Text::Align::Center, 400, 1},
        {"explicit breaks", "LEVEL\nPASSED\n3 STARS", Text::Align::Center, 400, 3},
        {"wrapped", "Drive to the yellow marker and park inside it", Text::Align::Left, 430, 2},
        {"wrapped narrow", "Drive to the yellow marker and park inside it", Text::Align::Center, 200, 5},
        {"right", "12", Text::Align::Right, 400, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadScene(c.name, [&](Scene& s) {
            Entity& root = canvas(s, "C", 0);
            auto& t = element(s, &root, "T", {640, 360}, {c.width, 300}).addComponent<Text>(c.text, 32.f);
            t.align = c.align;
        });
        const auto& v = draw();
        ASSERT_FALSE(v.empty());
        // Text vertices carry mode 1. Finding it on all of them also shows that nothing but text
        // was drawn.
        for (const UiVertex& q : v) EXPECT_EQ(q.mode, 1.f);
        // Count lines by distinct glyph baselines (quad bottoms rounded to whole line steps).
        std::set<int> rows;
        // The font's line height belongs to its own pixel height, so it is scaled to the text size
        // of 32 used here.
        const float lineHeight = font().lineHeight() * 32.f / FontAtlas::kPixelHeight;
        // Each glyph is one quad of six vertices. Its largest y, divided by the line height and
        // rounded down, numbers the line it is on. This relies on the glyphs of one line falling
        // into the same step, so a change of text, size or position can alter the count without
        // any change in wrapping.
        for (std::size_t i = 0; i < v.size(); i += 6)
            rows.insert(int(std::floor(boundsOf(v, i, 6).max.y / lineHeight)));
        EXPECT_EQ(int(rows.size()), c.lines);
        const Box all = boundsOf(v, 0, v.size());
        EXPECT_LT(all.max.x - all.min.x, c.width + 1.f);
        const float mid = (all.min.y + all.max.y) * 0.5f;
        // Half a line of slack, because the glyphs do not fill the height of their lines evenly.
        EXPECT_NEAR(mid, 360.f, lineHeight * 0.5f);  // the block is centred
        // The edge that the alignment fixes. For width 430 on the left it is 640 - 215 = 425, for
        // width 400 on the right 640 + 200 = 840, and centred text is compared by its middle.
        const float expected = c.align == Text::Align::Left    ? 640.f - c.width * 0.5f
                               : c.align == Text::Align::Right ? 640.f + c.width * 0.5f
                                                               : 640.f;
        const float got = c.align == Text::Align::Left    ? all.min.x
                          : c.align == Text::Align::Right ? all.max.x
                                                          : (all.min.x + all.max.x) * 0.5f;
        EXPECT_NEAR(got, expected, 4.f);
    }
}

TEST(SpriteArt, EveryCatalogueNameHasItsOwnCrispPicture) {
    // Holds the whole pixel data of each picture, so an insert that adds nothing means two names
    // share one picture.
    std::set<std::vector<std::uint8_t>> seen;
    for (const char* name : sprites::allNames()) {
        SCOPED_TRACE(name);
        const SpriteImage img = content::paintSprite(name);
        ASSERT_GT(img.width, 0);
        ASSERT_EQ(img.rgba.size(), std::size_t(img.width * img.height * 4));
        int clear = 0, solid = 0, edge = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // Each pixel adds to exactly one of the three counts. A 64 x 64 picture has 4096
                // pixels, so the limits below would ask for more than 204 solid ones and fewer
                // than 682 partial ones.
                const float a = img.pixel(x, y).a;
                (a < 0.01f ? clear : a > 0.99f ? solid : edge)++;
            }
        EXPECT_GT(clear, 0);
        EXPECT_GT(solid, img.width * img.height / 20);
        // Anti-aliased but crisp: a thin band of partial pixels, not a blur.
        EXPECT_GT(edge, 0);
        EXPECT_LT(edge, img.width * img.height / 6);
        EXPECT_TRUE(seen.insert(img.rgba).second) << "same picture as another sprite";
        EXPECT_NE(atlas().find(name), nullptr);
    }
    // An unknown name is not an error: painting it gives a picture of zero width, and the atlas
    // answers with null.
    EXPECT_EQ(content::paintSprite("no such sprite").width, 0);
    EXPECT_EQ(atlas().find("no such sprite"), nullptr);
    ASSERT_NE(atlas().find(""), nullptr);  // the plain rectangle
}

// The part that makes an icon read as what it is, sampled in shape units (-1..1, +y up).
TEST(SpriteArt, IconsShowTheirTellingParts) {
    struct Case {
        const char* sprite;
        const char* part;
        Vec2 at;
        bool painted;
    };
    const Case cases[] = {
        {sprites::kPadlock, "shackle top", {0.f, 0.58f}, true},
        {sprites::kPadlock, "shackle side", {-0.38f, 0.3f}, true},
        {sprites::kPadlock, "inside the shackle", {0.f, 0.3f}, false},
        {sprites::kPadlock, "body", {0.4f, -0.6f}, true},
        {sprites::kPadlock, "keyhole", {0.f, -0.3f}, false},
        {sprites::kBack, "shaft", {0.54f, -0.4f}, true},
        {sprites::kBack, "top of the hook", {0.12f, 0.42f}, true},
        {sprites::kBack, "head", {-0.3f, -0.2f}, true},
        {sprites::kBack, "inside the hook", {0.12f, -0.2f}, false},
        {sprites::kPause, "gap between the bars", {0.f, 0.f}, false},
        {sprites::kPause, "left bar", {-0.3f, 0.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + ": " + c.part);
        const SpriteImage img = content::paintSprite(c.sprite);
        ASSERT_EQ(img.width, img.height);
        // Maps -1..1 to pixels and flips y, because row 0 is the top of the picture. At 64 x 64
        // the shackle top (0, 0.58) becomes column 32, row 13. A coordinate of 1 in x or -1 in y
        // would land one past the last pixel, so the sample points stay inside.
        const int x = int((c.at.x + 1.f) * 0.5f * float(img.width));
        const int y = int((1.f - c.at.y) * 0.5f * float(img.height));
        EXPECT_EQ(img.pixel(x, y).a > 0.5f, c.painted);
    }
}

TEST(SpriteArt, PortraitsAreColouredAndTellTheInstructorsApart) {
    const char* names[] = {sprites::kPortraitMartha, sprites::kPortraitFridge, sprites::kPortraitAnna,
                           sprites::kPortraitChris};
    std::vector<SpriteImage> imgs;
    for (const char* n : names) imgs.push_back(content::paintSprite(n));
    // Compares each pair once, which makes six comparisons for four portraits.
    for (std::size_t i = 0; i < imgs.size(); ++i)
        for (std::size_t j = i + 1; j < imgs.size(); ++j) {
            double diff = 0;
            // Adds up the difference byte by byte. Dividing by the byte count gives the mean,
            // which must exceed 10 on the 0..255 scale. The loop runs to the size of the first
            // picture, so both need the same size.
            for (std::size_t k = 0; k < imgs[i].rgba.size(); ++k)
                diff += std::abs(int(imgs[i].rgba[k]) - int(imgs[j].rgba[k]));
            EXPECT_GT(diff / double(imgs[i].rgba.size()), 10.0) << names[i] << " vs " << names[j];
        }
}

// The rectangle the renderer redraws of its UI layer: every triangle that differs, where it was
// and where it is now, and nothing that stayed.
TEST(UiChangedRect, CoversWhatChangedWhereItWasAndIs) {
    // Two triangles over the unit square, scaled and moved to (x, y). The unit corners double as
    // texture coordinates, so quads differ only in position, size and red.
    const auto quad = [](float x, float y, float size, float red) {
        std::vector<UiVertex> v;
        for (Vec2 p : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 0), Vec2(1, 1), Vec2(0, 1)})
            v.push_back({Vec2(x, y) + p * size, p, {red, 0.f, 0.f, 1.f}, 0.f});
        return v;
    };
    const auto join = [](std::vector<std::vector<UiVertex>> parts) {
        std::vector<UiVertex> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // Covers 10..30 and 100..120 on both axes. Each case below is compared with this drawing.
    const auto before = join({quad(10, 10, 20, 1), quad(100, 100, 20, 1)});
    struct Case {
        const char* name;
        std::vector<UiVertex> now;
        UiRect expected;
    };
    // Expected rectangles reach one pixel past the triangles on each side. Recolouring 100..120
    // gives 99..121, so 22 wide. Moving the first quad from 10..30 to 40..60 joins both places
    // into 9..61, so 52 wide. The last case would reach 251 but is cut at the window edge: 160 -
    // 99 = 61.
    const Case cases[] = {
        {"nothing changed", before, {}},
        {"the second one recoloured", join({quad(10, 10, 20, 1), quad(100, 100, 20, 0.5f)}), {99, 99, 22, 22}},
        {"the first one moved", join({quad(40, 10, 20, 1), quad(100, 100, 20, 1)}), {9, 9, 52, 22}},
        {"one more", join({quad(10, 10, 20, 1), quad(100, 100, 20, 1), quad(120, 50, 10, 1)}), {119, 49, 12, 12}},
        {"the second one gone", quad(10, 10, 20, 1), {99, 99, 22, 22}},
        {"beyond the window", join({quad(10, 10, 20, 1), quad(150, 150, 100, 1)}), {99, 99, 61, 61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UiRect r = changedRect(before, c.now, 160, 160);
        EXPECT_EQ(r.empty(), c.expected.empty());
        // For an empty result only the emptiness counts; its position is not compared.
        if (!c.expected.empty()) {
            EXPECT_EQ(r.x, c.expected.x);
            EXPECT_EQ(r.y, c.expected.y);
            EXPECT_EQ(r.width, c.expected.width);
            EXPECT_EQ(r.height, c.expected.height);
        }
    }
}
