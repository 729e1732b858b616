// Turns every active canvas tree into triangles, canvases in ascending sortOrder and each tree
// parent first: images (plain, sprite or nine-slice panel, with button tints and sprite swaps)
// and text (aligned, '\n' and word wrap), and a ring round the button that holds the keyboard
// focus. Elements are placed by CanvasSpace.h, as hit tests place them (rotation and scale about
// each pivot, carried over to the children). Positions come out in window pixels, origin
// bottom-left. CPU only; buffers keep their capacity.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Entity;
class SceneManager;
class SpriteAtlas;
class FontAtlas;
class Canvas;
struct Rect;

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;  // premultiplied
    float mode;  // 0 sprite atlas, 1 font distance field
};

// Window pixels, origin bottom-left.
struct UiRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};
// Where `now` draws differently from `before`: the bounds of the quads that differ (of both
// lists; from the first difference on when their lengths differ), widened to whole pixels and
// one more, within a window of `width` x `height`. Empty when the two are the same.
UiRect changedRect(const std::vector<UiVertex>& before, const std::vector<UiVertex>& now, int width, int height);

class UiDrawList {
public:
    UiDrawList();
    void clear();
    void addCanvases(SceneManager& scenes, Vec2 screenSize, const SpriteAtlas& sprites, const FontAtlas& font);
    // A label straight in window pixels (debug overlay), left-aligned from its top-left corner.
    void addLabel(std::string_view text, Vec2 topLeft, float pixelSize, Vec4 color, const FontAtlas& font,
                  const SpriteAtlas& sprites);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    std::size_t growthCount() const { return growths_; }

private:
    using Mat3 = glm::mat3;
    void drawTree(Entity& e, const Mat3& parent, int depth);
    void drawImage(Entity& e, const Rect& r, const Mat3& m);
    void drawText(Entity& e, const Rect& r, const Mat3& m);
    void drawFocusRing(const Rect& r, const Mat3& m);
    void quad(const Mat3& m, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Vec4 color, float mode);
    void emit(const UiVertex& v);

    std::vector<UiVertex> vertices_;
    std::vector<Canvas*> canvases_;
    std::vector<std::pair<std::size_t, std::size_t>> lines_;
    Vec2 toScreen_{1.f};
    const SpriteAtlas* sprites_ = nullptr;
    const FontAtlas* font_ = nullptr;
    std::size_t growths_ = 0;
};

}  // namespace platform
