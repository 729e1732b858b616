/*
 * Paints a square icon in three layers, each over the last: a rounded gradient plate, a white
 * border and a white letter. The shape coordinates do not depend on the pixel size.
 */
#include "content/AppIcon.h"

namespace content {

using platform::Vec2;
using platform::Vec4;
namespace sdf = platform::sdf;

platform::SpriteImage paintAppIcon(int size) {
    platform::SpritePainter painter(size, size);
    painter.fillGradient(
        [](Vec2 p) {
            return sdf::box(p, {0.f, 0.f}, {0.94f, 0.94f}, 0.26f);
        },
        Vec4(0.05f, 0.28f, 0.66f, 1.f), Vec4(0.16f, 0.47f, 0.90f, 1.f));
    const Vec4 white(1.f);
    painter.fill(
        [](Vec2 p) {
            // Subtracting the inner box leaves a band 0.82 - 0.75 = 0.07 wide.
            return sdf::subtract(sdf::box(p, {0.f, 0.f}, {0.82f, 0.82f}, 0.16f),
                                 sdf::box(p, {0.f, 0.f}, {0.75f, 0.75f}, 0.1f));
        },
        white);
    painter.fill(
        [](Vec2 p) {
            const float stem = sdf::box(p, {-0.26f, 0.f}, {0.11f, 0.56f}, 0.02f);
            const float bowl = sdf::subtract(sdf::box(p, {0.02f, 0.23f}, {0.36f, 0.33f}, 0.3f),
                                             sdf::box(p, {0.02f, 0.23f}, {0.15f, 0.13f}, 0.12f));
            // The last term is negative where p.x > -0.26, so the bowl starts at the stem's centre
            // line.
            return sdf::unite(stem, sdf::intersect(bowl, -0.26f - p.x));
        },
        white);
    return painter.finish("icon");
}

}  // namespace content
