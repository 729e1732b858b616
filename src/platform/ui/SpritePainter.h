// Paints sprites from signed-distance shapes into RGBA images. Edges are anti-aliased from the
// distance itself, so every shape comes out crisp. CPU only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct SpriteImage {
    std::string name;
    int width = 0, height = 0;
    int border = 0;                  // nine-slice border in pixels (0: the sprite stretches whole)
    std::vector<std::uint8_t> rgba;  // straight alpha, row 0 at the top
    Vec4 pixel(int x, int y) const;  // 0..1, (0, 0) top-left
};

// Paints sprites in layers. Shape coordinates: the shorter side spans -1..1, +y up.
class SpritePainter {
public:
    using Shape = std::function<float(Vec2)>;  // signed distance, negative inside
    SpritePainter(int width, int height);
    // Composites `color` over what is there, where the shape covers.
    void fill(const Shape& shape, Vec4 color);
    // The same, with a vertical gradient from `bottom` to `top` colour.
    void fillGradient(const Shape& shape, Vec4 bottom, Vec4 top);
    SpriteImage finish(std::string name, int border = 0) const;

private:
    void paint(const Shape& shape, const std::function<Vec4(Vec2)>& color);
    int w_, h_;
    float unit_;  // pixels per shape unit
    std::vector<Vec4> px_;
};

// Distance functions for the painter.
namespace sdf {
float circle(Vec2 p, Vec2 c, float r);
float box(Vec2 p, Vec2 c, Vec2 half, float radius = 0.f);
float segment(Vec2 p, Vec2 a, Vec2 b, float thickness);
float ring(Vec2 p, Vec2 c, float r, float thickness);
float polygon(Vec2 p, const std::vector<Vec2>& points);
float ellipse(Vec2 p, Vec2 c, Vec2 radii);  // approximate, good for edges
inline float unite(float a, float b) { return std::min(a, b); }
inline float subtract(float a, float b) { return std::max(a, -b); }
inline float intersect(float a, float b) { return std::max(a, b); }
}  // namespace sdf

// The plain white sprite "" that untextured rectangles are drawn with; every atlas holds it.
SpriteImage plainWhiteSprite();

}  // namespace platform
