// Canvas trees to triangles. Nine-slice panels keep their corners at the sprite's border size
// (in reference pixels), shrunk when the element is smaller than two borders.
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Entity.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Depth counts from 0 at a canvas, so 65 levels are drawn and anything nested deeper is silently
// left out.
constexpr int kMaxDepth = 64;  // guards against a parent cycle

// White at alpha 0.5 becomes (0.5, 0.5, 0.5, 0.5), matching the atlas, whose pixels are
// premultiplied too.
Vec4 premultiplied(const Color& c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// Compares the two lists by position, so a quad inserted early shifts all later triangles and they
// count as changed as well. Equal lists give a default UiRect.
UiRect changedRect(const std::vector<UiVertex>& before, const std::vector<UiVertex>& now, int width, int height) {
    // Starts inside out, so the first vertex sets both corners; if lo is still above hi at the
    // end, nothing differed.
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    const auto grow = [&](const std::vector<UiVertex>& v, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            lo = glm::min(lo, v[i].position);
            hi = glm::max(hi, v[i].position);
        }
    };
    // Triangle by triangle where both have one, then whatever only one of them has.
    const std::size_t common = std::min(before.size(), now.size()) / 3 * 3;
    // Whole vertices are compared byte by byte, so a new colour, uv or mode counts as much as a
    // move.
    for (std::size_t i = 0; i < common; i += 3)
        if (std::memcmp(&before[i], &now[i], 3 * sizeof(UiVertex)) != 0) {
            // The old place is needed as well as the new one: a moved element has to be wiped from
            // where it was.
            grow(before, i, i + 3);
            grow(now, i, i + 3);
        }
    // With 9 vertices before and 15 now, common is 9: this line adds nothing and the next adds the
    // last six.
    grow(before, common, before.size());
    grow(now, common, now.size());
    if (lo.x > hi.x) return {};
    // A span from 10.4 to 20.2 becomes 9 to 22, a pixel more on each side after rounding outwards.
    // Clamping leaves a change wholly off screen with no width or height.
    const int x0 = std::clamp(int(std::floor(lo.x)) - 1, 0, width),
              y0 = std::clamp(int(std::floor(lo.y)) - 1, 0, height);
    const int x1 = std::clamp(int(std::ceil(hi.x)) + 1, 0, width), y1 = std::clamp(int(std::ceil(hi.y)) + 1, 0, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

UiDrawList::UiDrawList() {
    vertices_.reserve(6 * 4096);  // a busy HUD with text is a few hundred quads
    canvases_.reserve(32);
    lines_.reserve(64);
}

// Keeps the capacity, so a reused list need not allocate again. addCanvases and addLabel only
// append, so this comes before the first of them when a new picture starts.
void UiDrawList::clear() { vertices_.clear(); }

// A full vector reallocates on the next push, so the check must come first for growths_ to count
// it.
void UiDrawList::emit(const UiVertex& v) {
    if (vertices_.size() == vertices_.capacity()) ++growths_;
    vertices_.push_back(v);
}

// Takes a rectangle in the element's own units with y up. Mode is 0 for sprites and 1 for glyphs.
void UiDrawList::quad(const Mat3& m, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Vec4 color, float mode) {
    // Each corner goes through the matrix on its own, so a rotated element gets a rotated quad.
    // The screen scale comes last, since the matrix works in reference units.
    auto at = [&](Vec2 p) { return Vec2(m * Vec3(p, 1.f)) * toScreen_; };
    // uv v runs down the atlas, so the top of the quad takes uvLo.y.
    const UiVertex a{at({lo.x, lo.y}), {uvLo.x, uvHi.y}, color, mode},
        b{at({hi.x, lo.y}), {uvHi.x, uvHi.y}, color, mode}, c{at({hi.x, hi.y}), {uvHi.x, uvLo.y}, color, mode},
        d{at({lo.x, hi.y}), {uvLo.x, uvLo.y}, color, mode};
    // Two triangles share the diagonal from a to c and wind the same way.
    emit(a), emit(b), emit(c), emit(a), emit(c), emit(d);
}

void UiDrawList::addCanvases(SceneManager& scenes, Vec2 screenSize, const SpriteAtlas& sprites, const FontAtlas& font) {
    sprites_ = &sprites;
    font_ = &font;
    // The axes scale separately: a 1000 by 500 reference on a 2000 by 1500 screen would give (2,
    // 3).
    toScreen_ = screenSize / SafeArea::referenceSize();
    canvases_.clear();
    scenes.forEachEntity([&](Entity& e) {
        if (!e.activeInHierarchy()) return;
        Canvas* c = e.getComponent<Canvas>();
        if (!c || !c->isActiveAndEnabled()) return;
        // A canvas inside another one is drawn as part of its parent's tree.
        if (e.parent() && e.parent()->getComponentInParent<Canvas>()) return;
        if (canvases_.size() == canvases_.capacity()) ++growths_;
        canvases_.push_back(c);
    });
    // Insertion sort: stable like stable_sort, but without its scratch buffer (a few canvases).
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
    // Lower sort orders go into the list first, so later canvases cover them when the triangles
    // are drawn in order.
    for (Canvas* c : canvases_) drawTree(c->entity(), Mat3(1.f), 0);
}

// An element comes before its children, so they lie over it; its focus ring comes after them, so
// they cannot hide it. An inactive entity drops its whole subtree, while a disabled Image or Text
// drops only itself.
void UiDrawList::drawTree(Entity& e, const Mat3& parent, int depth) {
    if (!e.activeSelf() || depth > kMaxDepth) return;
    // Placed exactly as hit tests place it.
    const Mat3 m = elementPlacement(e, parent);
    // An entity without a RectTransform gets the full reference area.
    Rect rect{{0.f, 0.f}, SafeArea::referenceSize()};
    if (auto* rt = e.getComponent<RectTransform>()) rect = rt->referenceRect();
    drawImage(e, rect, m);
    drawText(e, rect, m);
    for (Entity* child : e.children()) drawTree(*child, m, depth + 1);
    if (Button* b = e.getComponent<Button>(); b && b->focused() && b->isActiveAndEnabled()) drawFocusRing(rect, m);
}

void UiDrawList::drawFocusRing(const Rect& r, const Mat3& m) {
    const SpriteRegion* region = sprites_->find("");
    if (!region) return;
    const Vec2 uv = (region->uvMin + region->uvMax) * 0.5f;
    // A white band between two dark ones just off the button: clear on light and dark alike.
    struct Band {
        float outer, width;
        Color color;
    };
    // The bands meet without overlapping: 10 to 8 units outside the button, 8 to 3, then 3 to 1,
    // which leaves a gap of one unit.
    constexpr Band kBands[] = {{10.f, 2.f, {0.02f, 0.03f, 0.08f, 0.9f}},
                               {8.f, 5.f, {1.f, 1.f, 1.f, 1.f}},
                               {3.f, 2.f, {0.02f, 0.03f, 0.08f, 0.9f}}};
    for (const Band& band : kBands) {
        const Vec2 lo = r.min - Vec2(band.outer), hi = r.max + Vec2(band.outer);
        const float w = band.width;
        const Vec4 col = premultiplied(band.color);
        quad(m, lo, {hi.x, lo.y + w}, uv, uv, col, 0.f);
        quad(m, {lo.x, hi.y - w}, hi, uv, uv, col, 0.f);
        // The sides stop short of the top and bottom strips; overlapping corners would blend twice
        // and show darker on the translucent bands.
        quad(m, {lo.x, lo.y + w}, {lo.x + w, hi.y - w}, uv, uv, col, 0.f);
        quad(m, {hi.x - w, lo.y + w}, {hi.x, hi.y - w}, uv, uv, col, 0.f);
    }
}

void UiDrawList::drawImage(Entity& e, const Rect& r, const Mat3& m) {
    Image* img = e.getComponent<Image>();
    if (!img || !img->enabled()) return;
    const Sprite* sprite = &img->sprite;
    Color color = img->color;
    // An enabled button decides the look alone, and a disabled state wins over a pressed one. The
    // EventTrigger counts only when there is no enabled button.
    if (Button* b = e.getComponent<Button>(); b && b->enabled()) {
        if (!b->interactable) {
            color = times(color, b->disabledTint);
            if (!b->disabledSprite.empty()) sprite = &b->disabledSprite;
        } else if (b->pressed()) {
            color = times(color, b->pressedTint);
            if (!b->pressedSprite.empty()) sprite = &b->pressedSprite;
        }
    } else if (EventTrigger* t = e.getComponent<EventTrigger>(); t && t->enabled()) {
        color = times(color, t->held() || t->heldElsewhere ? t->heldTint : t->idleTint);
    }
    // Checked after the tints, so a tint with zero alpha hides the image too.
    if (color.a <= 0.f) return;
    const SpriteRegion* region = sprites_->find(sprite->name);
    if (!region) region = sprites_->find("");  // unknown names draw as a plain rectangle
    if (!region) return;
    const Vec4 col = premultiplied(color);
    // This tests the chosen name, not the region found: an unknown name goes on below with the
    // white region's own uvs and border.
    if (sprite->empty()) {
        const Vec2 mid = (region->uvMin + region->uvMax) * 0.5f;
        quad(m, r.min, r.max, mid, mid, col, 0.f);
        return;
    }
    if (region->border <= 0.f) {
        Rect fit = r;
        if (img->preserveAspect && region->size.x > 0.f && region->size.y > 0.f) {
            // The smaller ratio fits both ways: a 100 by 50 sprite in a 300 by 100 rectangle
            // scales by 2 to 200 by 100, centred.
            const float scale = std::min(r.size().x / region->size.x, r.size().y / region->size.y);
            const Vec2 half = region->size * scale * 0.5f;
            fit = {r.center() - half, r.center() + half};
        }
        quad(m, fit.min, fit.max, region->uvMin, region->uvMax, col, 0.f);
        return;
    }
    // Nine slices: fixed corners, stretched edges and middle.
    const Vec2 size = r.size();
    // Border 20 in an 80 by 30 rectangle gives min(20, 40, 15) = 15; the middle row then has no
    // height and is skipped below.
    const float b = std::min({region->border, size.x * 0.5f, size.y * 0.5f});
    // Uses the full border even when b was cut down, so small corners are squeezed, not cropped.
    const Vec2 uvB = (region->uvMax - region->uvMin) * (region->border / region->size);
    const float xs[4] = {r.min.x, r.min.x + b, r.max.x - b, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + b, r.max.y - b, r.max.y};
    const float us[4] = {region->uvMin.x, region->uvMin.x + uvB.x, region->uvMax.x - uvB.x, region->uvMax.x};
    const float vs[4] = {region->uvMax.y, region->uvMax.y - uvB.y, region->uvMin.y + uvB.y,
                         region->uvMin.y};  // bottom to top
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0.f || ys[j + 1] - ys[j] <= 0.f) continue;
            // quad puts uvLo.y at the top, so the upper entry, vs[j + 1], goes in first.
            quad(m, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, col, 0.f);
        }
}

void UiDrawList::drawText(Entity& e, const Rect& r, const Mat3& m) {
    Text* t = e.getComponent<Text>();
    if (!t || !t->enabled() || t->text.empty() || !font_->loaded() || t->color.a <= 0.f) return;
    const std::string_view text = t->text;
    float fontSize = t->fontSize;
    if (t->shrinkToFit) {
        // Width is taken to grow with font size: 400 wide at size 32 in a 300 rectangle gives size
        // 24.
        const float width = font_->measure(text, fontSize);
        if (width > r.size().x && r.size().x > 0.f) fontSize *= r.size().x / width;
    }
    const float s = fontSize / FontAtlas::kPixelHeight;
    const float maxWidth = std::max(r.size().x, fontSize);
    // Lines: explicit breaks, then greedy word wrap inside the rectangle's width.
    lines_.clear();
    // Lines are half-open offsets into the text, so no strings are copied.
    auto addLine = [&](std::size_t a, std::size_t b) {
        if (lines_.size() == lines_.capacity()) ++growths_;
        lines_.emplace_back(a, b);
    };
    std::size_t start = 0;
    // The <= keeps an empty last line: "a\n" gives (0, 1) and (2, 2).
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::size_t lineStart = start, lastSpace = std::string_view::npos;
        for (std::size_t i = start; i < end; ++i) {
            if (text[i] == ' ') lastSpace = i;
            // If six equal characters fit, "aa bb cc" overflows at index 6 and breaks at the space
            // at 5, which is dropped. A word without spaces is never split and may overflow.
            if (!t->shrinkToFit && lastSpace != std::string_view::npos && lastSpace > lineStart &&
                font_->measure(text.substr(lineStart, i + 1 - lineStart), fontSize) > maxWidth) {
                addLine(lineStart, lastSpace);
                lineStart = lastSpace + 1;
                lastSpace = std::string_view::npos;
            }
        }
        addLine(lineStart, end);
        start = end + 1;
    }
    // Three lines put the first baseline one line height above the middle. With ascent 30 and
    // descent -10, it then drops by 10 so the ink is centred.
    const float lineHeight = font_->lineHeight() * s;
    // Centre the block: each line's ink runs from descent to ascent around its baseline.
    float baseline =
        r.center().y + float(lines_.size() - 1) * 0.5f * lineHeight - (font_->ascent() + font_->descent()) * 0.5f * s;
    const Vec4 col = premultiplied(t->color);
    for (const auto& [a, b] : lines_) {
        const std::string_view line = text.substr(a, b - a);
        const float w = font_->measure(line, fontSize);
        float x = t->align == Text::Align::Left    ? r.min.x
                  : t->align == Text::Align::Right ? r.max.x - w
                                                   : r.center().x - w * 0.5f;
        // Reset for each line, so a line's first glyph is not kerned against the end of the line
        // above.
        char32_t prev = 0;
        // nextCodePoint moves i past the character, which is why the loop has no step of its own.
        for (std::size_t i = 0; i < line.size();) {
            const char32_t c = nextCodePoint(line, i);
            const Glyph* g = font_->glyph(c);
            if (!g) continue;
            x += font_->kerning(prev, c) * s;
            // A glyph without ink, such as a space, adds no quad but still advances x.
            if (g->size.x > 0.f) {
                const Vec2 topLeft(x + g->offset.x * s, baseline + g->offset.y * s);
                quad(m, {topLeft.x, topLeft.y - g->size.y * s}, {topLeft.x + g->size.x * s, topLeft.y}, g->uvMin,
                     g->uvMax, col, 1.f);
            }
            x += g->advance * s;
            prev = c;
        }
        baseline -= lineHeight;
    }
}

// Takes its position and size straight in screen units, with y up, and breaks only at '\n', with
// no wrapping or kerning.
void UiDrawList::addLabel(std::string_view text, Vec2 topLeft, float px, Vec4 color, const FontAtlas& font,
                          const SpriteAtlas& sprites) {
    if (!font.loaded()) return;
    font_ = &font;
    sprites_ = &sprites;
    const Vec2 saved = toScreen_;
    // quad scales by toScreen_, so it is 1 while the label is drawn and put back at the end.
    toScreen_ = Vec2(1.f);
    const float s = px / FontAtlas::kPixelHeight;
    const Vec4 col{color.r * color.a, color.g * color.a, color.b * color.a, color.a};
    // The baseline lies one ascent below the given top, so the text hangs from that point.
    float x = topLeft.x, baseline = topLeft.y - font.ascent() * s;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextCodePoint(text, i);
        if (c == '\n') {
            x = topLeft.x;
            baseline -= font.lineHeight() * s;
            continue;
        }
        const Glyph* g = font.glyph(c);
        if (!g) continue;
        if (g->size.x > 0.f) {
            const Vec2 tl(x + g->offset.x * s, baseline + g->offset.y * s);
            quad(Mat3(1.f), {tl.x, tl.y - g->size.y * s}, {tl.x + g->size.x * s, tl.y}, g->uvMin, g->uvMax, col, 1.f);
        }
        x += g->advance * s;
    }
    toScreen_ = saved;
}

}  // namespace platform
