// The signed-distance sprite painter: shapes in, anti-aliased RGBA images out.
#include "platform/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace sdf {
// Samples distance shapes at pixel centres, turns distance into edge coverage and blends the
// layers as floats, rounding to bytes only at the end. Shapes must be negative inside and close to
// true distance near the edge, or the soft edge is no longer about one pixel wide. Both fills go
// through paint(), each over the earlier ones, while finish() only reads the layers.
float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
// Measures to a box shrunk by `radius`, then takes the radius off again, so `half` is the outer
// half-size, rounded corners included.
float box(Vec2 p, Vec2 c, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p - c) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}
// `thickness` is half the stroke's width. The 1e-9 floor lets equal end points draw a round dot
// instead of dividing by zero.
float segment(Vec2 p, Vec2 a, Vec2 b, float thickness) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.f, 1.f);
    return glm::length(pa - ba * h) - thickness;
}
float ring(Vec2 p, Vec2 c, float r, float thickness) { return std::abs(glm::length(p - c) - r) - thickness; }
// Needs at least one point, and neighbouring points must differ because e·e is a divisor. Each
// edge that crosses the horizontal line through p on one side flips the sign, so either winding
// order works.
float polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float ellipse(Vec2 p, Vec2 c, Vec2 r) {
    const Vec2 q = (p - c) / r;
    const float k = glm::length(q);
    // First-order distance: the normalised radius minus one, scaled by the gradient.
    const Vec2 g = q / (r * std::max(k, 1e-6f));
    return (k - 1.f) * k / std::max(glm::length(g) * k, 1e-6f);
}
}  // namespace sdf

Vec4 SpriteImage::pixel(int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {rgba[i] / 255.f, rgba[i + 1] / 255.f, rgba[i + 2] / 255.f, rgba[i + 3] / 255.f};
}

SpritePainter::SpritePainter(int width, int height)
    : w_(width),
      h_(height),
      unit_(float(std::min(width, height)) * 0.5f),
      px_(std::size_t(width) * std::size_t(height), Vec4(0.f)) {}

void SpritePainter::paint(const Shape& shape, const std::function<Vec4(Vec2)>& color) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Row 0 is the top, hence the flipped y: in a 4 x 4 image unit_ is 2 and pixel (0, 0)
            // samples (-0.75, 0.75).
            const Vec2 p((float(x) + 0.5f - float(w_) * 0.5f) / unit_, (float(h_) * 0.5f - float(y) - 0.5f) / unit_);
            // In pixels, an edge through the centre covers 0.5, and one a quarter pixel further
            // out covers 0.75.
            const float coverage = std::clamp(0.5f - shape(p) * unit_, 0.f, 1.f);
            if (coverage <= 0.f) continue;
            Vec4 src = color(p);
            src.a *= coverage;
            Vec4& dst = px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)];
            const float a = src.a + dst.a * (1.f - src.a);
            // Colours are stored unmultiplied, so they are weighted by alpha and divided by the
            // total.
            const Vec3 rgb = a > 0.f ? (Vec3(src) * src.a + Vec3(dst) * dst.a * (1.f - src.a)) / a : Vec3(0.f);
            dst = Vec4(rgb, a);
        }
}

void SpritePainter::fill(const Shape& shape, Vec4 color) {
    paint(shape, [color](Vec2) { return color; });
}

void SpritePainter::fillGradient(const Shape& shape, Vec4 bottom, Vec4 top) {
    const float span = float(h_) / unit_;
    paint(shape, [&](Vec2 p) { return glm::mix(bottom, top, std::clamp(p.y / span + 0.5f, 0.f, 1.f)); });
}

SpriteImage SpritePainter::finish(std::string name, int border) const {
    SpriteImage img{std::move(name), w_, h_, border, {}};
    img.rgba.resize(px_.size() * 4);
    for (std::size_t i = 0; i < px_.size(); ++i) {
        // Clamped first, since a value above 1 would wrap round when narrowed to a byte.
        const Vec4 c = glm::clamp(px_[i], Vec4(0.f), Vec4(1.f));
        for (int k = 0; k < 4; ++k) img.rgba[i * 4 + std::size_t(k)] = std::uint8_t(std::lround(c[k] * 255.f));
    }
    return img;
}

SpriteImage plainWhiteSprite() {
    SpritePainter white(4, 4);
    white.fill([](Vec2) { return -1.f; }, Vec4(1.f));
    return white.finish("");
}

}  // namespace platform
