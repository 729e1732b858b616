// The catalogue's pictures. Each is a few distance-field layers; sizes are in pixels of the
// generated image (the renderer scales them with mipmaps).
#include "content/Sprites.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "content/SpriteCatalog.h"
#include "platform/core/ParallelFor.h"

namespace content {
using namespace platform;
namespace {

// Paints the UI pictures from signed distance functions and hands them out by name. A request goes
// from paintSprite through the makers table to one maker, which lays filled shapes on its own
// SpritePainter, later layers over earlier ones, and returns the finished image. Shapes are
// functions of a point, negative inside, with y pointing up and the shorter side of the picture
// running from -1 to 1, so they can be joined, cut and clipped as numbers. paintAllSprites takes
// the same path for the whole name list in parallel, which works because the makers change no
// shared state.
constexpr float kPi = 3.14159265358979f;
constexpr Vec4 kWhite{1, 1, 1, 1};

// Turns the sample point counterclockwise, so a shape measured at the turned point appears turned
// clockwise by the same angle.
Vec2 rotate(Vec2 p, float degrees) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// The colour parts run from 0 to 255 but alpha is already 0 to 1, so 255 must not be passed for a.
Vec4 rgb(int r, int g, int b, float a = 1.f) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

// Walks ten corners counterclockwise from the top in steps of 36 degrees, even ones on the outer
// radius and odd ones on the inner, which gives five points. A star reaches higher than it drops,
// so callers shift c down: with outer 0.98 and c.y -0.08 it spans about 0.90 to -0.87.
std::vector<Vec2> starPoints(float outer, float inner, Vec2 c = {0, 0}) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2 + float(i) * kPi / 5;
        const float r = i % 2 ? inner : outer;
        pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

float gear(Vec2 p) {
    const float r = glm::length(p), a = std::atan2(p.y, p.x);
    // cos(8a) peaks eight times a turn, one peak per tooth. Stretching it by 2.5 and clamping
    // flattens the tooth tops and the gaps, and the result is brought to 0..1, so the rim below
    // moves between radius 0.62 and 0.84.
    const float teeth = std::clamp(std::cos(a * 8.f) * 2.5f, -1.f, 1.f) * 0.5f + 0.5f;
    const float body = r - (0.62f + 0.22f * teeth);
    // A radius that changes with the angle makes the value grow faster than the true distance on
    // the tooth flanks, so it is scaled down. The factor leaves the outline itself alone, since
    // zero stays zero.
    return sdf::subtract(body * 0.8f, sdf::circle(p, {0, 0}, 0.28f));
}

// Two tilted heads, two stems and a slanted beam. The beam's corners are taken from the stems: its
// left edge -0.275 is -0.22 - 0.055 and its top there 0.65 is 0.05 + 0.6, so moving a stem means
// moving the beam too.
float note(Vec2 p) {
    float d = sdf::ellipse(rotate(p - Vec2(-0.42f, -0.55f), 20.f), {0, 0}, {0.24f, 0.17f});
    d = sdf::unite(d, sdf::ellipse(rotate(p - Vec2(0.46f, -0.38f), 20.f), {0, 0}, {0.24f, 0.17f}));
    d = sdf::unite(d, sdf::box(p, {-0.22f, 0.05f}, {0.055f, 0.6f}));
    d = sdf::unite(d, sdf::box(p, {0.66f, 0.22f}, {0.055f, 0.6f}));
    return sdf::unite(d, sdf::polygon(p, {{-0.275f, 0.65f}, {0.715f, 0.82f}, {0.715f, 0.6f}, {-0.275f, 0.43f}}));
}

float speaker(Vec2 p) {
    const float box = sdf::box(p, {-0.6f, 0}, {0.16f, 0.22f}, 0.03f);
    // The cone starts at x -0.5 while the box runs on to -0.44, an overlap that keeps a seam from
    // showing between them.
    return sdf::unite(box, sdf::polygon(p, {{-0.5f, 0.22f}, {-0.05f, 0.6f}, {-0.05f, -0.6f}, {-0.5f, -0.22f}}));
}

float soundWaves(Vec2 p) {
    const float right = p.x - 0.05f;  // only the right half of each ring
    // A half-plane is itself a distance: -right is negative where x is above 0.05, and
    // intersecting with it keeps that side.
    float d = sdf::intersect(sdf::ring(p, {-0.1f, 0}, 0.45f, 0.07f), -right);
    d = sdf::unite(d, sdf::intersect(sdf::ring(p, {-0.1f, 0}, 0.75f, 0.07f), -right));
    // Trims the arcs to a height of 0.62, a little less beyond x 0.5. The inner arc reaches only
    // about 0.52, so just the outer one loses its ends.
    return sdf::intersect(d, std::abs(p.y) - 0.62f + std::max(0.f, p.x - 0.5f) * 0.2f);
}

float cross(Vec2 p, float size, float thick) {
    return sdf::unite(sdf::segment(p, {-size, -size}, {size, size}, thick),
                      sdf::segment(p, {-size, size}, {size, -size}, thick));
}

// The other three arrows reuse this outline by changing the sample point, so an edit here changes
// all four.
float arrowShape(Vec2 p) {  // points right
    return sdf::polygon(
        p,
        {{-0.7f, 0.2f}, {0.05f, 0.2f}, {0.05f, 0.55f}, {0.75f, 0.f}, {0.05f, -0.55f}, {0.05f, -0.2f}, {-0.7f, -0.2f}});
}

// outline is tested first and wins if both flags are set. The three variants share one outer
// shape, so they line up when laid over each other.
SpriteImage panel(const char* name, bool outline, bool button) {
    SpritePainter pt(64, 64);
    auto shape = [](Vec2 p) { return sdf::box(p, {0, 0}, {0.97f, 0.97f}, 0.62f); };
    if (outline) {
        // The rim is 0.97 - 0.8 = 0.17 wide, and the inner corner radius 0.45 is 0.62 less the
        // same 0.17. That keeps the corners concentric and the frame equally thick all round.
        pt.fill([&](Vec2 p) { return sdf::subtract(shape(p), sdf::box(p, {0, 0}, {0.8f, 0.8f}, 0.45f)); }, kWhite);
    } else if (button) {
        pt.fill(shape, {0.78f, 0.78f, 0.78f, 1.f});  // darker lip at the bottom
        pt.fillGradient(
            [](Vec2 p) {
                // Raised by 0.08 and shorter by the same amount, so its top meets the base at 0.97
                // while its bottom stops at -0.81, leaving a strip 0.16 high of the darker base in
                // view.
                return sdf::box(p, {0, 0.08f}, {0.97f, 0.89f}, 0.56f);
            },
            {0.92f, 0.92f, 0.92f, 1.f}, kWhite);
    } else {
        pt.fill(shape, kWhite);
    }
    // The fixed border of 22 pixels has to hold the whole corner. At 32 pixels per unit the corner
    // ends (0.03 + 0.62) * 32 = 20.8 pixels in, so a larger radius above needs a larger border
    // here.
    return pt.finish(name, 22);
}

SpriteImage pedal(const char* name, bool reverse) {
    SpritePainter pt(128, 192);
    // The picture is half as tall again as it is wide, so y runs to 1.5 here and 1.4 still leaves
    // a margin.
    const Vec2 half(0.9f, 1.4f);
    pt.fill([&](Vec2 p) { return sdf::box(p, {0, 0}, half, 0.3f); }, rgb(40, 40, 44));
    pt.fillGradient(
        [&](Vec2 p) {
            return sdf::box(p, {0, 0}, half - Vec2(0.08f), 0.24f);
        },
        rgb(70, 72, 78), rgb(120, 124, 132));
    // Rubber grooves.
    const int grooves = 6;
    for (int i = 0; i < grooves; ++i) {
        // Spreads the grooves evenly with 0.35 free at both ends: y goes -1.05, -0.63, -0.21,
        // 0.21, 0.63, 1.05. The division by grooves - 1 needs at least two grooves.
        const float y = -half.y + 0.35f + (2.f * half.y - 0.7f) * float(i) / float(grooves - 1);
        pt.fill([&, y](Vec2 p) { return sdf::box(p, {0, y}, {half.x - 0.28f, 0.05f}, 0.05f); }, rgb(35, 35, 38));
    }
    if (reverse) {
        // Painted after the grooves so that the disc hides the middle ones behind the letter.
        pt.fill([&](Vec2 p) { return sdf::circle(p, {0, 0}, 0.42f); }, rgb(230, 230, 230));
        pt.fill(
            [](Vec2 p) {  // an R
                float d = sdf::box(p, {-0.12f, 0}, {0.05f, 0.26f});
                // The hole is cut from the bowl before the stem is joined. It reaches x -0.09,
                // inside the stem's right edge at -0.07, so cutting it last would bite into the
                // stem.
                d = sdf::unite(d, sdf::subtract(sdf::box(p, {0.0f, 0.12f}, {0.16f, 0.14f}, 0.12f),
                                                sdf::box(p, {-0.02f, 0.12f}, {0.07f, 0.05f}, 0.04f)));
                return sdf::unite(d, sdf::segment(p, {-0.02f, 0.0f}, {0.15f, -0.25f}, 0.05f));
            },
            rgb(40, 40, 44));
    }
    return pt.finish(name);
}

// Red, with the brake warning sign: it must not read as a third pedal beside the two.
SpriteImage brakeButton(const char* name) {
    SpritePainter pt(192, 128);
    // The pedal's half size turned on its side. The shorter side is 128 pixels in both, so the
    // corners and the dark edge come out at the same scale.
    const Vec2 half(1.4f, 0.9f);
    pt.fill([&](Vec2 p) { return sdf::box(p, {0, 0}, half, 0.3f); }, rgb(90, 16, 16));
    pt.fillGradient(
        [&](Vec2 p) {
            return sdf::box(p, {0, 0}, half - Vec2(0.08f), 0.24f);
        },
        rgb(170, 28, 28), rgb(225, 60, 50));
    const Vec4 white = rgb(245, 245, 245);
    pt.fill([](Vec2 p) { return sdf::ring(p, {0, 0}, 0.5f, 0.08f); }, white);
    // 0.5 - |x| is negative only beyond x 0.5 on either side, which cuts the ring down to two
    // brackets, each reaching about 0.52 above and below the middle.
    pt.fill([](Vec2 p) { return sdf::intersect(sdf::ring(p, {0, 0}, 0.72f, 0.07f), 0.5f - std::abs(p.x)); }, white);
    pt.fill(
        [](Vec2 p) {  // the "!"
            return sdf::unite(sdf::segment(p, {0, 0.28f}, {0, -0.04f}, 0.08f), sdf::circle(p, {0, -0.24f}, 0.08f));
        },
        white);
    return pt.finish(name);
}

// The order of layers matters: the spokes run into the rim and cover its lighter line there, and
// the hub comes after them to hide the place where they meet.
SpriteImage steeringWheel() {
    SpritePainter pt(256, 256);
    const Vec4 dark = rgb(38, 38, 42), mid = rgb(70, 72, 78);
    pt.fill([](Vec2 p) { return sdf::ring(p, {0, 0}, 0.84f, 0.13f); }, dark);
    pt.fill([](Vec2 p) { return sdf::ring(p, {0, 0}, 0.86f, 0.04f); }, mid);
    pt.fill(
        [](Vec2 p) {
            float d = sdf::segment(p, {0, 0}, {-0.8f, 0.05f}, 0.1f);
            d = sdf::unite(d, sdf::segment(p, {0, 0}, {0.8f, 0.05f}, 0.1f));
            return sdf::unite(d, sdf::segment(p, {0, 0}, {0, -0.8f}, 0.1f));
        },
        dark);
    pt.fill([](Vec2 p) { return sdf::circle(p, {0, 0}, 0.28f); }, mid);
    pt.fill([](Vec2 p) { return sdf::circle(p, {0, 0}, 0.2f); }, dark);
    // Centred on the rim's radius with the rim's own half thickness, so it spans 0.71 to 0.97 and
    // fills the rim from edge to edge.
    pt.fill([](Vec2 p) { return sdf::box(p, {0, 0.84f}, {0.06f, 0.13f}, 0.02f); }, rgb(220, 40, 30));  // top marker
    return pt.finish(sprites::kSteeringWheel);
}

// Filled by position in the table of makers. The four colours have the same type, so two swapped
// by mistake still compile and only show in the picture.
struct Face {
    Vec4 skin, hair, shirt, eyes;
    int hairStyle;  // 0 grey bun, 1 bald with beard, 2 long hair, 3 short with quiff
    bool glasses;
};

// Built from back to front: backdrop, long hair, shirt, neck, head, ears, front hair, features,
// glasses. A layer moved earlier would be hidden by the ones that follow it.
SpriteImage portrait(const char* name, const Face& f) {
    SpritePainter pt(256, 256);
    pt.fill([](Vec2 p) { return sdf::circle(p, {0, 0}, 0.98f); }, rgb(200, 225, 245));
    // Clips a layer to the backdrop disc. It is needed for the parts that reach past the edge,
    // such as the shirt, whose centre at y -1.05 lies outside the circle.
    auto inside = [](float d, Vec2 p) { return sdf::intersect(d, sdf::circle(p, {0, 0}, 0.98f)); };
    if (f.hairStyle == 2)  // long hair falls behind the shoulders
        pt.fill([&](Vec2 p) { return inside(sdf::box(p, {0, -0.15f}, {0.5f, 0.6f}, 0.3f), p); }, f.hair);
    const float shoulders = f.hairStyle == 1 ? 0.95f : 0.75f;
    pt.fill([&](Vec2 p) { return inside(sdf::ellipse(p, {0, -1.05f}, {shoulders, 0.55f}), p); }, f.shirt);
    // The neck is skin darkened by a tenth, so the chin stands out against it. The fourth factor
    // stays 1 to keep the alpha.
    pt.fill([&](Vec2 p) { return sdf::box(p, {0, -0.45f}, {0.14f, 0.15f}); }, f.skin * Vec4(0.9f, 0.9f, 0.9f, 1.f));
    pt.fill([&](Vec2 p) { return sdf::ellipse(p, {0, 0.05f}, {0.42f, 0.5f}); }, f.skin);
    pt.fill(
        [&](Vec2 p) {
            return sdf::unite(sdf::circle(p, {-0.42f, 0.02f}, 0.08f), sdf::circle(p, {0.42f, 0.02f}, 0.08f));
        },
        f.skin);
    // The styles below are drawn over the finished head, so each has to leave the face open by its
    // own cuts.
    switch (f.hairStyle) {
        case 0:  // grey hair with a bun on top
            pt.fill(
                [](Vec2 p) {
                    // Keeps the ellipse above y 0.22, then the smaller ellipse cuts a curved
                    // hairline that reaches 0.42 in the middle. The bun starts at 0.49, below the
                    // cap's top at 0.62, so the two join.
                    const float cap = sdf::intersect(sdf::ellipse(p, {0, 0.2f}, {0.46f, 0.42f}), 0.22f - p.y);
                    return sdf::unite(sdf::subtract(cap, sdf::ellipse(p, {0, 0.12f}, {0.36f, 0.3f})),
                                      sdf::circle(p, {0, 0.66f}, 0.17f));
                },
                f.hair);
            break;
        case 1:  // bald head, thick beard
            pt.fill(
                [](Vec2 p) {
                    // Keeps the part below y -0.08 as the beard. The opening cut next, from -0.27
                    // to -0.13, leaves skin around the smile that is painted later.
                    const float jaw = sdf::intersect(sdf::ellipse(p, {0, -0.05f}, {0.44f, 0.52f}), p.y + 0.08f);
                    return sdf::subtract(jaw, sdf::ellipse(p, {0, -0.2f}, {0.17f, 0.07f}));
                },
                f.hair);
            break;
        case 2:  // long hair with a fringe
            pt.fill(
                [](Vec2 p) {
                    // The fringe is lowest in the middle, at y 0.26, and rises by 0.3 per unit to
                    // both sides, so it is at 0.32 for x 0.2.
                    const float top =
                        sdf::intersect(sdf::ellipse(p, {0, 0.18f}, {0.5f, 0.45f}), 0.26f - p.y + std::abs(p.x) * 0.3f);
                    return sdf::unite(top, sdf::unite(sdf::box(p, {-0.42f, -0.05f}, {0.1f, 0.4f}, 0.08f),
                                                      sdf::box(p, {0.42f, -0.05f}, {0.1f, 0.4f}, 0.08f)));
                },
                f.hair);
            break;
        // Any style number other than 0, 1 or 2 ends here, so an unknown one still gets hair.
        default:  // short hair with a quiff
            pt.fill(
                [](Vec2 p) {
                    // The hairline is level at 0.3 on the left and climbs only to the right of the
                    // middle, to 0.38 at x 0.4. The quiff sits left of the middle.
                    const float top = sdf::intersect(sdf::ellipse(p, {0, 0.24f}, {0.46f, 0.38f}),
                                                     0.3f - p.y + std::max(0.f, p.x) * 0.2f);
                    return sdf::unite(top, sdf::ellipse(p, {-0.12f, 0.56f}, {0.26f, 0.12f}));
                },
                f.hair);
            break;
    }
    // Eyes, brows, nose and a smile.
    pt.fill(
        [](Vec2 p) {
            return sdf::unite(sdf::circle(p, {-0.16f, 0.08f}, 0.055f), sdf::circle(p, {0.16f, 0.08f}, 0.055f));
        },
        f.eyes);
    // The brows borrow the eye colour, except on the bald head, where they match the beard.
    pt.fill(
        [](Vec2 p) {
            return sdf::unite(sdf::segment(p, {-0.24f, 0.2f}, {-0.09f, 0.22f}, 0.025f),
                              sdf::segment(p, {0.09f, 0.22f}, {0.24f, 0.2f}, 0.025f));
        },
        f.hairStyle == 1 ? f.hair : f.eyes);
    pt.fill(
        [](Vec2 p) {
            return sdf::segment(p, {0, 0.02f}, {0.03f, -0.1f}, 0.025f);
        },
        f.skin * Vec4(0.8f, 0.75f, 0.72f, 1.f));
    pt.fill(
        [](Vec2 p) {
            // Only the part of the ring below y -0.16 is kept, its lower arc, which curves up at
            // both ends.
            return sdf::intersect(sdf::ring(p, {0, -0.08f}, 0.17f, 0.03f), p.y + 0.16f);
        },
        rgb(150, 40, 40));
    if (f.glasses)
        pt.fill(
            [](Vec2 p) {
                const float l = sdf::ring(p, {-0.16f, 0.08f}, 0.11f, 0.02f),
                            r = sdf::ring(p, {0.16f, 0.08f}, 0.11f, 0.02f);
                // The bridge runs from -0.05 to 0.05, which is where the two rims come closest:
                // -0.16 + 0.11 and 0.16 - 0.11.
                return sdf::unite(sdf::unite(l, r), sdf::segment(p, {-0.05f, 0.1f}, {0.05f, 0.1f}, 0.018f));
            },
            rgb(40, 30, 30));
    return pt.finish(name);
}

using Maker = std::function<SpriteImage()>;

// Fills one shape in white on a square picture, because the colour is multiplied in later from
// Image::color. No border is passed to finish, unlike for the panels.
SpriteImage icon(const char* name, const SpritePainter::Shape& shape, int size = 128) {
    SpritePainter pt(size, size);
    pt.fill(shape, kWhite);
    return pt.finish(name);
}

// Built on the first call and only read afterwards; C++ makes that first building safe between
// threads, which matters as paintAllSprites looks names up from several at once. The entries are
// functions, so building the table paints nothing. std::less<> lets find take a string_view
// without making a string.
const std::map<std::string, Maker, std::less<>>& makers() {
    static const std::map<std::string, Maker, std::less<>> table = {
        {sprites::kPanel, [] { return panel(sprites::kPanel, false, false); }},
        {sprites::kPanelOutline, [] { return panel(sprites::kPanelOutline, true, false); }},
        {sprites::kButton, [] { return panel(sprites::kButton, false, true); }},
        {sprites::kCircle, [] { return icon(sprites::kCircle, [](Vec2 p) {
                                    return sdf::circle(p, {0, 0}, 0.97f);
                                }); }},
        {sprites::kRing, [] { return icon(sprites::kRing, [](Vec2 p) {
                                  return sdf::ring(p, {0, 0}, 0.87f, 0.1f);
                              }); }},
        {sprites::kStar,
         [] {
             return icon(sprites::kStar, [](Vec2 p) { return sdf::polygon(p, starPoints(0.98f, 0.42f, {0, -0.08f})); });
         }},
        {sprites::kStarOutline,
         [] {
             return icon(sprites::kStarOutline, [](Vec2 p) {
                 // The smaller star removed from the middle leaves only a rim. Both are the same
                 // kind of star, so the rim follows the points.
                 return sdf::subtract(sdf::polygon(p, starPoints(0.98f, 0.42f, {0, -0.08f})),
                                      sdf::polygon(p, starPoints(0.74f, 0.3f, {0, -0.06f})));
             });
         }},
        {sprites::kPadlock,
         [] {
             return icon(sprites::kPadlock, [](Vec2 p) {
                 // Only the half of the ring above y 0.2 is kept. The legs carry it on down to
                 // -0.02, past the body's top at 0.08, so the shackle runs into the body without a
                 // gap.
                 const float shackle = sdf::intersect(sdf::ring(p, {0, 0.2f}, 0.38f, 0.1f), -(p.y - 0.2f));
                 const float legs =
                     sdf::unite(sdf::box(p, {-0.38f, 0.1f}, {0.1f, 0.12f}), sdf::box(p, {0.38f, 0.1f}, {0.1f, 0.12f}));
                 float body = sdf::box(p, {0, -0.38f}, {0.62f, 0.46f}, 0.1f);
                 body = sdf::subtract(
                     body, sdf::unite(sdf::circle(p, {0, -0.3f}, 0.11f), sdf::box(p, {0, -0.5f}, {0.045f, 0.15f})));
                 return sdf::unite(sdf::unite(shackle, legs), body);
             });
         }},
        {sprites::kCheck,
         [] {
             return icon(sprites::kCheck, [](Vec2 p) {
                 return sdf::unite(sdf::segment(p, {-0.6f, 0.0f}, {-0.15f, -0.48f}, 0.14f),
                                   sdf::segment(p, {-0.15f, -0.48f}, {0.65f, 0.5f}, 0.14f));
             });
         }},
        {sprites::kClose, [] { return icon(sprites::kClose, [](Vec2 p) { return cross(p, 0.55f, 0.14f); }); }},
        {sprites::kAcceleratorPedal, [] { return pedal(sprites::kAcceleratorPedal, false); }},
        {sprites::kBrakePedal, [] { return brakeButton(sprites::kBrakePedal); }},
        {sprites::kReversePedal, [] { return pedal(sprites::kReversePedal, true); }},
        {sprites::kSteeringWheel, steeringWheel},
        {sprites::kArrowRight, [] { return icon(sprites::kArrowRight, arrowShape); }},
        {sprites::kArrowLeft, [] { return icon(sprites::kArrowLeft, [](Vec2 p) {
                                       return arrowShape({-p.x, p.y});
                                   }); }},
        {sprites::kArrowUp, [] { return icon(sprites::kArrowUp, [](Vec2 p) {
                                     // The tip at (0.75, 0) is found where p.y is 0.75 and p.x is
                                     // 0, so it points up. The down arrow swaps the signs.
                                     return arrowShape({p.y, -p.x});
                                 }); }},
        {sprites::kArrowDown, [] { return icon(sprites::kArrowDown, [](Vec2 p) {
                                       return arrowShape({-p.y, p.x});
                                   }); }},
        {sprites::kBack,
         [] {
             return icon(sprites::kBack, [](Vec2 p) {
                 // A shaft up the right, over the top in a half ring, down the left to the head.
                 // Centred in the picture both ways.
                 const Vec2 c{0.12f, 0.f};
                 // Shaft and head hang from the ends of this half ring: 0.12 + 0.42 = 0.54 is the
                 // shaft's x and 0.12 - 0.42 = -0.3 the middle of the head. A change of centre or
                 // radius has to be carried over to both.
                 const float arc = sdf::intersect(sdf::ring(p, c, 0.42f, 0.13f), -(p.y - c.y));
                 const float shaft = sdf::box(p, {0.54f, -0.28f}, {0.13f, 0.28f});
                 const float head = sdf::polygon(p, {{-0.66f, 0.f}, {0.06f, 0.f}, {-0.3f, -0.54f}});
                 return sdf::unite(sdf::unite(arc, shaft), head);
             });
         }},
        {sprites::kPlay,
         [] {
             return icon(sprites::kPlay, [](Vec2 p) {
                 // Taking 0.06 off a distance grows the shape by that much on all sides and rounds
                 // its corners.
                 return sdf::polygon(p, {{-0.45f, 0.65f}, {0.7f, 0.f}, {-0.45f, -0.65f}}) - 0.06f;
             });
         }},
        {sprites::kPause,
         [] {
             return icon(sprites::kPause, [](Vec2 p) {
                 return sdf::unite(sdf::box(p, {-0.3f, 0}, {0.15f, 0.6f}, 0.05f),
                                   sdf::box(p, {0.3f, 0}, {0.15f, 0.6f}, 0.05f));
             });
         }},
        {sprites::kRetry,
         [] {
             return icon(sprites::kRetry, [](Vec2 p) {
                 // Three quarters of a ring with an arrow head at its open end.
                 const float arc = sdf::subtract(sdf::ring(p, {0, 0}, 0.55f, 0.12f),
                                                 sdf::polygon(p, {{0, 0}, {1.2f, 1.2f}, {1.2f, 0.f}}));
                 return sdf::unite(arc, sdf::polygon(p, {{0.22f, 0.58f}, {0.62f, 0.98f}, {0.72f, 0.36f}}));
             });
         }},
        {sprites::kSettings, [] { return icon(sprites::kSettings, gear); }},
        {sprites::kMusic, [] { return icon(sprites::kMusic, note); }},
        {sprites::kMusicOff,
         [] {
             return icon(sprites::kMusicOff, [](Vec2 p) {
                 // The wide bar is cut out first and the thin one added after, which leaves a
                 // clear gap of 0.16 - 0.07 = 0.09 on both sides of the slash. In the other order
                 // the cut would remove the slash as well.
                 return sdf::unite(sdf::subtract(note(p), sdf::segment(p, {-0.8f, 0.8f}, {0.8f, -0.8f}, 0.16f)),
                                   sdf::segment(p, {-0.8f, 0.8f}, {0.8f, -0.8f}, 0.07f));
             });
         }},
        {sprites::kSound,
         [] { return icon(sprites::kSound, [](Vec2 p) { return sdf::unite(speaker(p), soundWaves(p)); }); }},
        {sprites::kSoundOff,
         [] {
             return icon(sprites::kSoundOff,
                         [](Vec2 p) { return sdf::unite(speaker(p), cross(p - Vec2(0.42f, 0.f), 0.22f, 0.07f)); });
         }},
        {sprites::kHome,
         [] {
             return icon(sprites::kHome, [](Vec2 p) {
                 const float roof = sdf::polygon(p, {{-0.78f, 0.05f}, {0.f, 0.75f}, {0.78f, 0.05f}});
                 // The door reaches down to y -0.7, exactly the foot of the walls, so it is open
                 // at the bottom.
                 const float walls =
                     sdf::subtract(sdf::box(p, {0, -0.3f}, {0.52f, 0.4f}), sdf::box(p, {0, -0.42f}, {0.14f, 0.28f}));
                 return sdf::unite(roof, walls);
             });
         }},
        {sprites::kVideo,
         [] {
             return icon(sprites::kVideo, [](Vec2 p) {
                 return sdf::unite(sdf::box(p, {-0.18f, 0}, {0.52f, 0.38f}, 0.1f),
                                   sdf::polygon(p, {{0.38f, 0.f}, {0.82f, 0.34f}, {0.82f, -0.34f}}));
             });
         }},
        {sprites::kGarage,
         [] {
             return icon(sprites::kGarage, [](Vec2 p) {  // a little car seen from the side
                 const float body = sdf::box(p, {0, -0.1f}, {0.8f, 0.2f}, 0.1f);
                 const float cabin = sdf::polygon(p, {{-0.45f, 0.08f}, {-0.25f, 0.45f}, {0.3f, 0.45f}, {0.5f, 0.08f}});
                 const float wheels =
                     sdf::unite(sdf::circle(p, {-0.45f, -0.32f}, 0.18f), sdf::circle(p, {0.45f, -0.32f}, 0.18f));
                 const float arches =
                     sdf::unite(sdf::circle(p, {-0.45f, -0.32f}, 0.24f), sdf::circle(p, {0.45f, -0.32f}, 0.24f));
                 // The arches are cut before the wheels are added, leaving a gap of 0.24 - 0.18 =
                 // 0.06 around each wheel.
                 return sdf::unite(sdf::subtract(sdf::unite(body, cabin), arches), wheels);
             });
         }},
        {sprites::kRate,
         [] { return icon(sprites::kRate, [](Vec2 p) { return sdf::polygon(p, starPoints(0.9f, 0.38f)); }); }},
        {sprites::kPortraitMartha,
         [] {
             return portrait(sprites::kPortraitMartha,
                             {rgb(240, 200, 170), rgb(200, 200, 205), rgb(120, 60, 140), rgb(40, 50, 70), 0, true});
         }},
        {sprites::kPortraitFridge,
         [] {
             return portrait(sprites::kPortraitFridge,
                             {rgb(140, 90, 60), rgb(40, 28, 22), rgb(40, 90, 160), rgb(30, 20, 15), 1, false});
         }},
        {sprites::kPortraitAnna,
         [] {
             return portrait(sprites::kPortraitAnna,
                             {rgb(250, 215, 190), rgb(230, 170, 60), rgb(60, 160, 110), rgb(40, 90, 130), 2, false});
         }},
        {sprites::kPortraitChris,
         [] {
             return portrait(sprites::kPortraitChris,
                             {rgb(235, 190, 155), rgb(110, 70, 40), rgb(200, 60, 50), rgb(60, 40, 30), 3, false});
         }},
    };
    return table;
}

}  // namespace

namespace sprites {
// The span points at a static array, so it stays valid after the call. The list is kept by hand
// beside the makers table: a name only in the table is left out by paintAllSprites, and one only
// in this list yields an empty picture.
std::span<const char* const> allNames() {
    static const char* const kNames[] = {
        kPanel,     kPanelOutline, kButton,  kCircle,           kRing,           kStar,         kStarOutline,
        kPadlock,   kCheck,        kClose,   kAcceleratorPedal, kBrakePedal,     kReversePedal, kSteeringWheel,
        kArrowLeft, kArrowRight,   kArrowUp, kArrowDown,        kBack,           kPlay,         kPause,
        kRetry,     kSettings,     kMusic,   kMusicOff,         kSound,          kSoundOff,     kHome,
        kVideo,     kGarage,       kRate,    kPortraitMartha,   kPortraitFridge, kPortraitAnna, kPortraitChris};
    return kNames;
}
}  // namespace sprites

// Paints anew on each call and keeps no copy, so a caller that needs the picture again should hold
// on to it.
SpriteImage paintSprite(std::string_view name) {
    const auto& table = makers();
    if (auto it = table.find(name); it != table.end()) return it->second();
    return {};
}

// The first start ever waits for these: each sprite is painted on its own, spread over the cores.
std::vector<SpriteImage> paintAllSprites() {
    const auto names = sprites::allNames();
    // Sized in full beforehand, with slot 0 for the plain white picture. Each task then writes
    // only its own slot, i + 1, so no lock is needed and the order follows allNames whichever task
    // ends first.
    std::vector<SpriteImage> out(names.size() + 1);
    out[0] = plainWhiteSprite();
    // The lambda holds references to locals, so this relies on parallelFor coming back only when
    // all indices are done.
    platform::parallelFor(names.size(), [&](std::size_t i) { out[i + 1] = paintSprite(names[i]); });
    return out;
}

}  // namespace content
