// The cars: five player cars with clearly different silhouettes, traffic, the taxi and the bus.
// Bodies are side-view extrusions and rounded shapes; every body shares the four car slots, so
// the paint component only ever touches slot 0.
#include <functional>
#include <map>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/CarModels.h"

#include "content/CarDimensions.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace content {
using namespace platform;
namespace {

// Builds the car meshes in code and hands them out as shared CarModel objects. A request by index
// or name ends in cached, which on first use calls makePlayerCar, makeTrafficCar or makeBus. These
// take the wheel layout from the dimensions table, fill a Body with paint, glass, trim and lamp
// parts, and let makeModel build the meshes and the bounds. addCarVisual then turns a model into
// one body entity and four wheel entities. Positions are in the car's space: x sideways, y up from
// the road, z towards the nose.
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kBlackTrim{0.05f, 0.05f, 0.055f, 1.f};
constexpr Color kChrome{0.75f, 0.76f, 0.78f, 1.f};
constexpr Color kGrille{0.12f, 0.12f, 0.13f, 1.f};
constexpr Color kPlate{0.93f, 0.9f, 0.55f, 1.f};
constexpr Color kHeadlamp{1.f, 0.97f, 0.85f, 1.f};
constexpr Color kTailLamp{0.9f, 0.05f, 0.03f, 1.f};
constexpr Color kPoliceRed{1.f, 0.08f, 0.05f, 1.f};
constexpr Color kPoliceBlue{0.1f, 0.25f, 1.f, 1.f};

struct WheelLook {
    Color rim;
    bool whitewall;
};

// The wheel turns about the x axis and is centred on its hub, so the entity can be placed straight
// at a hub position. The mesh has one slot, matching the single material from wheelMaterials.
MeshHandle wheelMesh(const WheelLayout& size, const WheelLook& look) {
    MeshBuilder b("Wheel", 1);
    const float r = size.radius, w = size.width;
    b.color({0.07f, 0.07f, 0.07f, 1.f}).cylinder({0, 0, 0}, r, w, 0, 16);
    // The same face on both sides, so one mesh serves left and right wheels.
    for (int side = -1; side <= 1; side += 2) {
        const float s = float(side), x = s * w * 0.5f;
        // The flat layers stand 2, 4, 6 and 8 mm off the tyre's side: whitewall, rim, spokes, hub
        // cap. The different offsets keep them from flickering through each other, so a new layer
        // needs its own.
        if (look.whitewall) b.color({0.92f, 0.92f, 0.9f, 1.f}).disc({x + s * 0.002f, 0, 0}, r * 0.82f, 0, s, 16);
        b.color(look.rim).disc({x + s * 0.004f, 0, 0}, r * 0.62f, 0, s, 12);
        b.color({0.2f, 0.2f, 0.22f, 1.f}).disc({x + s * 0.008f, 0, 0}, r * 0.2f, 0, s, 8);
        // Spokes make the spin visible.
        b.color({look.rim.r * 0.7f, look.rim.g * 0.7f, look.rim.b * 0.7f, 1.f});
        // Three spokes, 120 degrees apart. `along` points outwards and `across` sideways in the
        // wheel's plane. On a 0.32 m wheel a spoke runs from 0.058 m to 0.186 m: its inner end
        // lies under the hub cap (0.064 m) and its outer end stays inside the rim (0.198 m).
        for (int k = 0; k < 3; ++k) {
            const float a = float(k) * 6.2831853f / 3.f;
            const Vec3 along(0.f, std::cos(a), std::sin(a)), across(0.f, -std::sin(a), std::cos(a));
            const Vec3 o(x + s * 0.006f, 0.f, 0.f);
            b.panel(o + along * (r * 0.18f) - across * (r * 0.06f), o + along * (r * 0.58f) - across * (r * 0.06f),
                    o + along * (r * 0.58f) + across * (r * 0.06f), o + along * (r * 0.18f) + across * (r * 0.06f),
                    {s, 0.f, 0.f});
        }
    }
    return b.build();
}

// Shared pieces of a car body.
struct Body {
    MeshBuilder b{"CarBody", kCarSlotCount};
    // The mirrors are placed from it as well.
    float halfWidth;  // where the wheel-arch liners sit

    explicit Body(float halfWidth) : halfWidth(halfWidth) {}

    // A cabin from its side-view outline; windows are inset copies standing proud of the paint.
    void cabin(const std::vector<Vec2>& outline, float bottomHalf, float topHalf) {
        // Outline points are (z, y) and must run from the front bottom over the roof to the back
        // bottom, since the two screens are taken from its first and last edges. The half widths
        // apply at the lowest and the highest point.
        b.slot(kCarPaintSlot).color(kWhite).extrude(outline, bottomHalf, topHalf);
        float lo = outline[0].y, hi = outline[0].y;
        Vec2 centre(0.f);
        for (Vec2 p : outline) lo = std::min(lo, p.y), hi = std::max(hi, p.y), centre += p;
        centre /= float(outline.size());
        auto widthAt = [&](float y) {
            // The half width of the cabin at height y, blended in a straight line. For 0.84 at y =
            // 0.94 and 0.66 at y = 1.32, the middle height 1.13 gives 0.75. The lower limit on the
            // height avoids dividing by zero for a flat outline.
            return bottomHalf + (topHalf - bottomHalf) * (y - lo) / std::max(hi - lo, 1e-4f);
        };
        std::vector<Vec2> inset;
        // Shrinks towards the average of the corners, to 90 % in length and 80 % in height, then
        // lifts by 1 cm. The painted border left around the glass reads as pillars and roof edge.
        for (Vec2 p : outline) inset.push_back(centre + (p - centre) * Vec2(0.9f, 0.8f) + Vec2(0.f, 0.01f));
        float ilo = inset[0].y, ihi = inset[0].y;
        for (Vec2 p : inset) ilo = std::min(ilo, p.y), ihi = std::max(ihi, p.y);
        // The half widths are taken at the glass's own lowest and highest points, not the cabin's,
        // so the panes lean like the painted sides and stay 12 mm outside them.
        b.slot(kCarGlassSlot).color(kWhite).extrude(inset, widthAt(ilo) + 0.012f, widthAt(ihi) + 0.012f);
        // Windscreen and rear window: the outline's first and last edges (front and back).
        auto screen = [&](Vec2 lowPt, Vec2 highPt, float dir) {
            const float wl = widthAt(lowPt.y) * 0.86f, wh = widthAt(highPt.y) * 0.86f;
            const Vec2 e = glm::normalize(highPt - lowPt);
            // Turning the edge direction by a right angle gives the outward side, and dir flips it
            // for the rear. A windscreen edge going back and up, e = (-0.67, 0.75), gives (0.75,
            // 0.67): forwards and up.
            const Vec2 out2 = Vec2(e.y, -e.x) * dir;  // (z, y) away from the cabin
            const Vec3 off(0.f, out2.y * 0.012f, out2.x * 0.012f);
            // The pane covers 6 % to 92 % of the edge, and 86 % of the width, so paint remains
            // around it.
            const Vec2 l = lowPt + (highPt - lowPt) * 0.06f, h = lowPt + (highPt - lowPt) * 0.92f;
            b.panel(Vec3(-wl, l.y, l.x) + off, Vec3(wl, l.y, l.x) + off, Vec3(wh, h.y, h.x) + off,
                    Vec3(-wh, h.y, h.x) + off, {0.f, out2.y, out2.x});
        };
        const std::size_t n = outline.size();
        // Reads two points from each end, so an outline needs at least two points; the cabins here
        // have four.
        screen(outline[0], outline[1], 1.f);           // front: outline starts at the front bottom
        screen(outline[n - 1], outline[n - 2], -1.f);  // back: ends at the back bottom
    }
    void headlamps(float z, float y, float x, float radius) {
        b.slot(kCarLightsSlot).color(kHeadlamp);
        for (int s = -1; s <= 1; s += 2) b.cylinder({float(s) * x, y, z}, radius, 0.06f, 2, 10);
    }
    void rectLamps(float z, float y, float x, Vec2 size, Color c) {
        b.slot(kCarLightsSlot).color(c);
        for (int s = -1; s <= 1; s += 2) b.box({float(s) * x, y, z}, {size.x, size.y, 0.05f});
    }
    // Takes the full width, while extrude and cabin take half widths; buildTwoBox therefore passes
    // halfWidth * 2.
    void bumper(float z, float y, float width, Color c, float depth = 0.18f, float height = 0.16f) {
        b.slot(kCarTrimSlot).color(c).roundedBox({0.f, y, z}, {width, height, depth}, 0.05f, 1);
    }
    // dir is the way the plate faces, and it moves the plate 1 cm that way: z = -1.95 with dir =
    // -1 puts it at -1.96.
    void plate(float z, float y, float dir) {
        b.slot(kCarTrimSlot).color(kPlate).box({0.f, y, z + dir * 0.01f}, {0.5f, 0.12f, 0.03f});
    }
    void grille(float z, float y, Vec2 size) {
        b.slot(kCarTrimSlot).color(kGrille).box({0.f, y, z}, {size.x, size.y, 0.04f});
    }
    // Only the side, height and z come from the hubs; the distance from the middle comes from
    // halfWidth. The disc is 7 cm larger in radius than the wheel, which leaves a dark gap around
    // the tyre.
    void archLiners(const std::array<Vec3, 4>& wheels, float radius) {
        b.slot(kCarTrimSlot).color(kBlackTrim);
        for (const Vec3& w : wheels) {
            const float side = w.x > 0 ? 1.f : -1.f;
            b.disc({side * (halfWidth + 0.003f), w.y, w.z}, radius + 0.07f, 0, side, 14);
        }
    }
    // Half of the 0.16 m box is the 0.08 m offset, so the inner end of a mirror meets halfWidth.
    // Being in the paint slot, mirrors change colour with the car.
    void mirrors(float z, float y) {
        b.slot(kCarPaintSlot).color(kWhite);
        for (int s = -1; s <= 1; s += 2) b.box({float(s) * (halfWidth + 0.08f), y, z}, {0.16f, 0.1f, 0.14f});
    }
};

// The looks of the player cars; where their wheels go comes from the dimensions table.
struct CarSpec {
    const char* name;
    const char* model;  // the dimensions table's name
    Color paint;
    WheelLook wheel;
};

// The row number is the player car index used by playerCar and kBuilders. The paint is only the
// model's default; addCarVisual takes the actual colour from its caller.
const CarSpec kSpecs[] = {
    {"Bettles", "bettles", {0.95f, 0.75f, 0.1f, 1.f}, {{0.85f, 0.85f, 0.85f, 1.f}, false}},
    {"Mustank", "mustank", {0.76f, 0.f, 0.f, 1.f}, {{0.3f, 0.3f, 0.32f, 1.f}, false}},
    {"Pontiac", "pontiac", {0.2f, 0.55f, 0.5f, 1.f}, {{0.85f, 0.85f, 0.85f, 1.f}, true}},
    {"Police", "police", {0.06f, 0.08f, 0.16f, 1.f}, {{0.55f, 0.56f, 0.58f, 1.f}, false}},
    {"Lambo", "lambo", {0.35f, 0.8f, 0.1f, 1.f}, {{0.15f, 0.15f, 0.16f, 1.f}, false}},
};

void buildBettles(Body& c, const std::array<Vec3, 4>& wheels) {
    auto& b = c.b;
    b.slot(kCarPaintSlot).color(kWhite).roundedBox({0.f, 0.62f, 0.f}, {1.5f, 0.5f, 3.9f}, 0.24f, 2);
    for (const Vec3& w : wheels) {  // bulging round fenders
        // The fenders follow the hubs in z only, so a changed wheelbase in the table moves them
        // along, while their x and height are fixed to suit this body. They rely on the paint slot
        // and white chosen above still being in force.
        const float side = w.x > 0 ? 1.f : -1.f;
        b.sphere({side * 0.6f, 0.6f, w.z}, {0.2f, 0.36f, 0.56f}, 10);
    }
    b.sphere({0.f, 0.86f, 1.1f}, {0.7f, 0.26f, 0.85f}, 12);   // round bonnet
    b.sphere({0.f, 0.84f, -1.15f}, {0.7f, 0.34f, 0.8f}, 12);  // round engine lid
    // The domed cabin: a painted roof over a band of windows.
    b.slot(kCarPaintSlot).bandedSphere({0.f, 0.86f, -0.12f}, {0.68f, 0.6f, 1.1f}, 24, 0.3f, 0.5f, kCarGlassSlot);
    c.headlamps(1.78f, 0.74f, 0.66f, 0.12f);
    // Chrome rings around the headlamps: 3 cm larger in radius and set 4 cm further back, so the
    // lamp stands out in front of its ring.
    b.slot(kCarTrimSlot).color(kChrome);
    for (int s = -1; s <= 1; s += 2) b.cylinder({float(s) * 0.66f, 0.74f, 1.74f}, 0.15f, 0.05f, 2, 10);
    c.rectLamps(-1.86f, 0.7f, 0.62f, {0.12f, 0.2f}, kTailLamp);
    c.bumper(1.97f, 0.4f, 1.6f, kChrome, 0.1f, 0.1f);
    c.bumper(-1.97f, 0.4f, 1.6f, kChrome, 0.1f, 0.1f);
    c.plate(-1.95f, 0.55f, -1.f);
    c.mirrors(0.55f, 0.95f);
}

void buildMustank(Body& c, const std::array<Vec3, 4>&) {
    auto& b = c.b;
    // The (z, y) points go from the front bottom over the top to the back bottom. The two numbers
    // after them are the half widths at the bottom and the top, so the sides lean in slightly.
    b.slot(kCarPaintSlot)
        .color(kWhite)
        .extrude({{2.4f, 0.3f},
                  {2.45f, 0.62f},
                  {2.36f, 0.86f},
                  {0.4f, 0.96f},
                  {-1.7f, 0.96f},
                  {-2.38f, 0.92f},
                  {-2.45f, 0.62f},
                  {-2.4f, 0.3f}},
                 0.95f, 0.9f);
    // The front foot at y = 0.94 is sunk 2 cm into the bonnet, which is 0.96 high there, so no gap
    // shows under the windscreen.
    c.cabin({{0.38f, 0.94f}, {-0.4f, 1.32f}, {-1.1f, 1.32f}, {-2.15f, 0.95f}}, 0.84f, 0.66f);
    // Racing stripes over bonnet, roof and boot.
    b.slot(kCarTrimSlot).color(kWhite);
    for (int s = -1; s <= 1; s += 2) {
        b.box({float(s) * 0.2f, 0.965f, 1.4f}, {0.14f, 0.012f, 2.0f});
        // Fits the flat part of the roof exactly: z from -0.4 to -1.1, as in the cabin outline.
        // The underside is at 1.321, 1 mm above the roof at 1.32, so a change to the roof must be
        // repeated here.
        b.box({float(s) * 0.2f, 1.327f, -0.75f}, {0.14f, 0.012f, 0.7f});
    }
    b.slot(kCarTrimSlot).color(kBlackTrim).box({0.f, 1.0f, 1.2f}, {0.5f, 0.1f, 0.7f});  // bonnet scoop
    c.grille(2.44f, 0.66f, {1.5f, 0.26f});
    c.headlamps(2.45f, 0.68f, 0.62f, 0.1f);
    c.rectLamps(-2.45f, 0.72f, 0.58f, {0.5f, 0.14f}, kTailLamp);
    c.bumper(2.5f, 0.38f, 1.9f, kBlackTrim);
    c.bumper(-2.5f, 0.38f, 1.9f, kBlackTrim);
    c.plate(-2.47f, 0.52f, -1.f);
    b.slot(kCarTrimSlot).color(kBlackTrim).box({0.f, 0.99f, -2.3f}, {1.6f, 0.05f, 0.2f});  // duck-tail lip
    c.mirrors(0.2f, 1.0f);
}

void buildPontiac(Body& c, const std::array<Vec3, 4>&) {
    auto& b = c.b;
    b.slot(kCarPaintSlot)
        .color(kWhite)
        .extrude({{2.55f, 0.32f},
                  {2.6f, 0.58f},
                  {2.55f, 0.84f},
                  {0.95f, 0.88f},
                  {-1.6f, 0.88f},
                  {-2.55f, 0.9f},
                  {-2.6f, 0.6f},
                  {-2.55f, 0.32f}},
                 0.95f);
    c.cabin({{0.9f, 0.86f}, {0.4f, 1.42f}, {-1.05f, 1.42f}, {-1.5f, 0.86f}}, 0.88f, 0.8f);
    // Tail fins.
    for (int s = -1; s <= 1; s += 2)
        b.slot(kCarPaintSlot).wedge({float(s) * 0.86f, 0.99f, -1.95f}, {0.12f, 0.2f, 1.2f});
    b.slot(kCarTrimSlot).color(kChrome);
    // The strips span x = 0.951 to 0.961, just outside the body's half width of 0.95.
    for (int s = -1; s <= 1; s += 2) b.box({float(s) * 0.956f, 0.66f, 0.f}, {0.01f, 0.04f, 4.6f});  // side strips
    c.grille(2.6f, 0.62f, {1.5f, 0.28f});
    // A bar across the grille. Its front is at z = 2.635 and the grille's at 2.62, so it stands 15
    // mm proud.
    b.slot(kCarTrimSlot).color(kChrome).box({0.f, 0.62f, 2.625f}, {1.56f, 0.04f, 0.02f});
    c.headlamps(2.6f, 0.66f, 0.7f, 0.11f);
    c.rectLamps(-2.62f, 0.8f, 0.75f, {0.16f, 0.12f}, kTailLamp);
    c.bumper(2.66f, 0.4f, 1.98f, kChrome, 0.14f, 0.14f);
    c.bumper(-2.66f, 0.4f, 1.98f, kChrome, 0.14f, 0.14f);
    c.plate(-2.6f, 0.58f, -1.f);
    c.mirrors(0.75f, 1.0f);
}

void buildPolice(Body& c, const std::array<Vec3, 4>&) {
    auto& b = c.b;
    b.slot(kCarPaintSlot)
        .color(kWhite)
        .extrude({{2.4f, 0.3f},
                  {2.45f, 0.6f},
                  {2.3f, 0.82f},
                  {1.0f, 0.92f},
                  {-1.7f, 0.94f},
                  {-2.35f, 0.9f},
                  {-2.42f, 0.6f},
                  {-2.38f, 0.3f}},
                 0.92f, 0.88f);
    c.cabin({{0.95f, 0.9f}, {0.2f, 1.4f}, {-1.0f, 1.4f}, {-1.7f, 0.92f}}, 0.84f, 0.72f);
    // White doors and the light bar.
    b.slot(kCarTrimSlot).color({0.95f, 0.95f, 0.95f, 1.f});
    // The doors are trim, not paint, so they stay white whatever colour the car is given.
    for (int s = -1; s <= 1; s += 2) b.box({float(s) * 0.905f, 0.64f, -0.25f}, {0.02f, 0.44f, 2.2f});
    b.slot(kCarTrimSlot).color(kBlackTrim).box({0.f, 1.43f, -0.4f}, {1.2f, 0.06f, 0.3f});
    // The two lamps overlap their black base by 1 cm (base top 1.46, lamp bottom 1.45) and leave 5
    // cm between them. Red is on the left, blue on the right. They share the glowing slot with the
    // headlamps and differ only by the colour built into the mesh.
    b.slot(kCarLightsSlot).color(kPoliceRed).roundedBox({-0.3f, 1.51f, -0.4f}, {0.55f, 0.12f, 0.24f}, 0.04f, 1);
    b.slot(kCarLightsSlot).color(kPoliceBlue).roundedBox({0.3f, 1.51f, -0.4f}, {0.55f, 0.12f, 0.24f}, 0.04f, 1);
    c.grille(2.44f, 0.6f, {1.3f, 0.2f});
    b.slot(kCarTrimSlot).color(kBlackTrim).box({0.f, 0.5f, 2.5f}, {1.5f, 0.3f, 0.08f});  // push bar
    c.rectLamps(2.42f, 0.72f, 0.62f, {0.34f, 0.12f}, kHeadlamp);
    c.rectLamps(-2.42f, 0.74f, 0.6f, {0.36f, 0.14f}, kTailLamp);
    c.bumper(2.46f, 0.38f, 1.86f, kBlackTrim);
    c.bumper(-2.46f, 0.38f, 1.86f, kBlackTrim);
    c.plate(-2.45f, 0.52f, -1.f);
    c.mirrors(0.75f, 1.0f);
}

void buildLambo(Body& c, const std::array<Vec3, 4>&) {
    auto& b = c.b;
    b.slot(kCarPaintSlot)
        .color(kWhite)
        .extrude({{2.3f, 0.22f},
                  {2.34f, 0.4f},
                  {0.9f, 0.74f},
                  {-1.6f, 0.86f},
                  {-2.2f, 0.86f},
                  {-2.28f, 0.5f},
                  {-2.22f, 0.22f}},
                 1.0f, 0.92f);
    c.cabin({{0.95f, 0.72f}, {-0.2f, 1.12f}, {-0.95f, 1.12f}, {-1.85f, 0.85f}}, 0.86f, 0.6f);
    // Side intakes, rear wing and diffuser.
    b.slot(kCarTrimSlot).color(kBlackTrim);
    for (int s = -1; s <= 1; s += 2) b.wedge({float(s) * 0.99f, 0.55f, -0.55f}, {0.04f, 0.26f, 0.9f});
    // The wing blade goes in the paint slot and so takes the car's colour. The trim slot and black
    // have to be chosen again afterwards for the struts and the diffuser.
    b.slot(kCarPaintSlot).color(kWhite).box({0.f, 1.08f, -2.05f}, {1.9f, 0.04f, 0.32f});
    b.slot(kCarTrimSlot).color(kBlackTrim);
    for (int s = -1; s <= 1; s += 2) b.box({float(s) * 0.6f, 0.97f, -2.05f}, {0.05f, 0.2f, 0.12f});
    b.box({0.f, 0.3f, -2.25f}, {1.7f, 0.14f, 0.1f});
    b.slot(kCarLightsSlot).color(kHeadlamp);
    // The sloping nose is about 0.45 m high at z = 2.12, so lamps centred at 0.44 lie in its
    // surface. Reshaping the nose means moving them.
    for (int s = -1; s <= 1; s += 2) b.wedge({float(s) * 0.68f, 0.44f, 2.12f}, {0.4f, 0.06f, 0.4f});
    c.rectLamps(-2.27f, 0.72f, 0.55f, {0.6f, 0.06f}, kTailLamp);
    c.mirrors(0.55f, 0.86f);
}

// Entry i builds the body for row i of kSpecs, so the two lists must keep the same order. The
// shared signature is why builders that place nothing by the hubs still accept them.
const std::function<void(Body&, const std::array<Vec3, 4>&)> kBuilders[] = {buildBettles, buildMustank, buildPontiac,
                                                                            buildPolice, buildLambo};

// Call this last: it builds the body mesh, so parts must already be in the builder.
CarModel makeModel(const char* name, MeshBuilder& b, const WheelLayout& layout, const WheelLook& look, Color paint) {
    CarModel m;
    m.name = name;
    m.body = b.build();
    m.wheel = wheelMesh(layout, look);
    m.wheelPositions = layout.hubs();
    m.wheelRadius = layout.radius;
    m.wheelWidth = layout.width;
    Vec3 lo = m.body->boundsMin, hi = m.body->boundsMax;
    lo.y = std::max(lo.y, 0.2f);  // the collider box starts above the road: the wheels carry the car
    // Taken after the lower edge is raised. A hub is one wheel radius above the road and an arch
    // liner is 7 cm larger than that radius, so without the raise the box could reach below the
    // ground.
    m.boundsCenter = (lo + hi) * 0.5f;
    m.boundsSize = hi - lo;
    m.defaultPaint = paint;
    return m;
}

CarModel makePlayerCar(int index) {
    const CarSpec& s = kSpecs[index];
    const WheelLayout& layout = wheelLayout(s.model);
    const auto wheels = layout.hubs();
    // Matches the half width to the body shape: 1.0 for the Lambo, 0.81 for the narrow Bettles and
    // 0.93 for the other three. It goes by index, so it has to follow any reordering of kSpecs.
    Body body(index == 4 ? 1.0f : index == 0 ? 0.81f : 0.93f);
    kBuilders[index](body, wheels);
    body.archLiners(wheels, layout.radius);
    return makeModel(s.name, body.b, layout, s.wheel, s.paint);
}

// Generic two-box cars for traffic and the taxi, from a side-view table.
struct TrafficLook {
    const char* name;
    const char* model;  // the dimensions table's name
    // cabinFront and cabinBack are the z of the cabin's feet, roof is its height above the road.
    // length leaves out the bumpers, which reach 14 cm further at each end: a 4.5 m saloon
    // measures 4.78 m over them.
    float length, halfWidth, cabinFront, cabinBack, roof;
    Color paint;
};
const TrafficLook kTrafficLooks[models::kTrafficCarCount] = {
    {"Hatchback", "hatchback", 3.9f, 0.86f, 0.55f, -1.8f, 1.46f, {0.16f, 0.34f, 0.72f, 1.f}},
    {"Estate", "estate", 4.6f, 0.9f, 0.6f, -2.2f, 1.46f, {0.7f, 0.72f, 0.75f, 1.f}},
    {"Van", "van", 4.8f, 0.95f, 1.5f, -2.36f, 2.0f, {0.93f, 0.93f, 0.9f, 1.f}},
    {"Saloon", "saloon", 4.5f, 0.9f, 0.85f, -1.35f, 1.42f, {0.15f, 0.45f, 0.22f, 1.f}},
};
// Kept out of the traffic table, so trafficCar cannot return a taxi without its sign.
const TrafficLook kTaxiLook{"Taxi", "taxi", 4.5f, 0.9f, 0.9f, -1.7f, 1.78f, {0.04f, 0.04f, 0.045f, 1.f}};

void buildTwoBox(Body& c, const TrafficLook& t) {
    auto& b = c.b;
    const float h = t.length * 0.5f;
    b.slot(kCarPaintSlot)
        .color(kWhite)
        .extrude({{h, 0.3f},
                  {h + 0.04f, 0.6f},
                  {h - 0.12f, 0.84f},
                  {t.cabinFront + 0.1f, 0.92f},
                  {t.cabinBack, 0.94f},
                  {-h + 0.02f, 0.9f},
                  {-h, 0.6f},
                  {-h + 0.03f, 0.3f}},
                 t.halfWidth, t.halfWidth - 0.03f);
    // The slope of both screens follows from the roof height. For the saloon the rise is 0.52, so
    // the windscreen's top lies 0.47 m behind its foot, at z = 0.38, and the rear window's top
    // 0.13 m ahead of its foot, at -1.22. The cabin must be longer than 1.15 times the rise, or
    // the two tops would cross.
    const float rise = t.roof - 0.9f;
    c.cabin({{t.cabinFront, 0.9f},
             {t.cabinFront - rise * 0.9f, t.roof},
             {t.cabinBack + rise * 0.25f, t.roof},
             {t.cabinBack, 0.92f}},
            t.halfWidth - 0.06f, t.halfWidth - 0.16f);
    c.grille(h + 0.02f, 0.6f, {t.halfWidth * 1.3f, 0.2f});
    // Details are placed from the half length and half width, so a new table row needs no code.
    // Here the outer edge of a headlamp ends 10 cm inside the body's side.
    c.rectLamps(h + 0.01f, 0.7f, t.halfWidth - 0.25f, {0.3f, 0.12f}, kHeadlamp);
    c.rectLamps(-h - 0.01f, 0.74f, t.halfWidth - 0.2f, {0.22f, 0.16f}, kTailLamp);
    c.bumper(h + 0.05f, 0.38f, t.halfWidth * 2.f, kBlackTrim);
    c.bumper(-h - 0.05f, 0.38f, t.halfWidth * 2.f, kBlackTrim);
    c.plate(-h - 0.02f, 0.52f, -1.f);
    c.mirrors(t.cabinFront - 0.2f, 1.0f);
}

CarModel makeTrafficCar(const TrafficLook& t, bool taxiSign) {
    const WheelLayout& layout = wheelLayout(t.model);
    const auto wheels = layout.hubs();
    Body body(t.halfWidth);
    buildTwoBox(body, t);
    // The sign is 0.16 m high and centred 0.08 m above the roof, so it rests on it. It must be
    // added before makeModel builds the mesh.
    if (taxiSign)
        body.b.slot(kCarLightsSlot)
            .color({1.f, 0.72f, 0.1f, 1.f})
            .roundedBox({0.f, t.roof + 0.08f, -0.2f}, {0.5f, 0.16f, 0.2f}, 0.04f, 1);
    body.archLiners(wheels, layout.radius);
    return makeModel(t.name, body.b, layout, {{0.6f, 0.6f, 0.62f, 1.f}, false}, t.paint);
}

// A red double-decker.
CarModel makeBus() {
    const float length = 10.f, halfW = 1.25f;
    const WheelLayout& layout = wheelLayout("bus");
    const auto wheels = layout.hubs();
    Body c(halfW);
    auto& b = c.b;
    b.slot(kCarPaintSlot).color(kWhite).roundedBox({0.f, 2.35f, 0.f}, {2.5f, 3.9f, length}, 0.25f, 2);
    b.slot(kCarGlassSlot).color(kWhite);
    for (int deck = 0; deck < 2; ++deck) {
        // Each window row is 0.8 m high, so the decks show glass from 1.55 to 2.35 and from 3.1 to
        // 3.9. The cream band at 2.7 fits between them.
        const float y = deck == 0 ? 1.95f : 3.5f;
        // A pane is 2 cm thick and centred 1 cm outside the wall, so its inner face touches the
        // wall and the rest stands out.
        for (int s = -1; s <= 1; s += 2) b.box({float(s) * (halfW + 0.01f), y, 0.3f}, {0.02f, 0.8f, length - 1.6f});
        b.box({0.f, y, length * 0.5f + 0.01f}, {2.1f, 0.8f, 0.02f});
    }
    b.slot(kCarTrimSlot).color({0.95f, 0.9f, 0.75f, 1.f});
    for (int s = -1; s <= 1; s += 2) b.box({float(s) * (halfW + 0.012f), 2.7f, 0.f}, {0.02f, 0.12f, length - 0.4f});
    b.slot(kCarTrimSlot).color(kBlackTrim).box({0.f, 0.55f, 0.f}, {2.4f, 0.3f, length + 0.04f});
    b.slot(kCarLightsSlot)
        .color({1.f, 0.85f, 0.3f, 1.f})
        .box({0.f, 4.05f, length * 0.5f + 0.02f}, {1.2f, 0.22f, 0.03f});
    c.rectLamps(length * 0.5f + 0.02f, 0.9f, 0.9f, {0.25f, 0.18f}, kHeadlamp);
    c.rectLamps(-length * 0.5f - 0.02f, 0.9f, 0.95f, {0.2f, 0.3f}, kTailLamp);
    c.archLiners(wheels, layout.radius);
    return makeModel("CityBus", b, layout, {{0.25f, 0.25f, 0.27f, 1.f}, false}, {0.78f, 0.05f, 0.05f, 1.f});
}

template <std::size_t N>
const CarModel& cached(std::array<std::unique_ptr<const CarModel>, N>& cache, std::size_t i,
                       const std::function<CarModel()>& make) {
    // Each slot is filled once and not replaced here, so a returned reference stays good after
    // later calls. The index is not checked; callers clamp it, wrap it or pass a fixed slot.
    if (!cache[i]) cache[i] = std::make_unique<const CarModel>(make());
    return *cache[i];
}

// Geometry is immutable once built; the caches only save rebuilding it at every scene load.
std::array<std::unique_ptr<const CarModel>, models::kPlayerCarCount> gPlayerCars;
// Traffic variants come first, then the taxi, then the bus, which is what the + 2 is for. Sharing
// a slot would hand out whichever car was built first.
std::array<std::unique_ptr<const CarModel>, models::kTrafficCarCount + 2> gOtherCars;

}  // namespace

std::vector<Material> CarModel::bodyMaterials(Color paint) const {
    std::vector<Material> m(kCarSlotCount);
    // The paint colour lives in the material and the painted parts are built white. Trim and lamps
    // work the other way round: a white material, with the colours in the mesh. A repaint
    // therefore needs no new mesh.
    m[kCarPaintSlot] = {"Paint", Material::Kind::Opaque, paint, {0, 0, 0, 1}, 0.3f, 0.75f, false};
    m[kCarTrimSlot] = {"Trim", Material::Kind::Opaque, kWhite, {0, 0, 0, 1}, 0.5f, 0.5f, false};
    m[kCarGlassSlot] = {"Glass", Material::Kind::Transparent, {0.16f, 0.22f, 0.28f, 0.72f}, {0, 0, 0, 1}, 0.f, 0.95f,
                        false};
    m[kCarLightsSlot] = {"Lamps", Material::Kind::Emissive, kWhite, {1.4f, 1.4f, 1.4f, 1.f}, 0.f, 0.8f, false};
    return m;
}

std::vector<Material> CarModel::wheelMaterials() const {
    return {{"Wheel", Material::Kind::Opaque, kWhite, {0, 0, 0, 1}, 0.2f, 0.35f, false}};
}

namespace models {

const CarModel& playerCar(int index) {
    // An index out of range gives the nearest car: -1 gives the first, a too large one the last.
    // The clamped value also keeps the lookups in kSpecs and kBuilders in range.
    const int i = std::clamp(index, 0, kPlayerCarCount - 1);
    return cached(gPlayerCars, std::size_t(i), [i] { return makePlayerCar(i); });
}

const CarModel& trafficCar(int variant) {
    // Wraps round, negative numbers included. In C++ -1 % 4 is -1, so the count is added and the
    // remainder taken again: -1 gives 3, and 5 gives 1.
    const int i = ((variant % kTrafficCarCount) + kTrafficCarCount) % kTrafficCarCount;
    return cached(gOtherCars, std::size_t(i), [i] { return makeTrafficCar(kTrafficLooks[i], false); });
}

const CarModel& carModel(std::string_view model) {
    for (int i = 0; i < kPlayerCarCount; ++i)
        if (model == kSpecs[i].model) return playerCar(i);
    if (model == "taxi") return taxi();
    if (model == "bus") return cityBus();
    for (int i = 0; i < kTrafficCarCount; ++i)
        if (model == kTrafficLooks[i].model) return trafficCar(i);
    // An unknown name becomes the hatchback, the same choice wheelLayout makes, so body and wheel
    // positions still agree.
    return trafficCar(0);
}

const CarModel& taxi() {
    return cached(gOtherCars, kTrafficCarCount, [] { return makeTrafficCar(kTaxiLook, true); });
}
const CarModel& cityBus() {
    return cached(gOtherCars, kTrafficCarCount + 1, [] { return makeBus(); });
}

CarVisual addCarVisual(Entity& root, const CarModel& model, Color paint) {
    CarVisual v;
    Scene& scene = root.scene();
    v.body = &scene.createEntity("Body", &root);
    // The root's origin is the point on the road under the car's centre, the same origin the hub
    // positions use, so body and wheels line up without an offset.
    v.body->transform().setLocalPosition(Vec3(0.f));
    v.body->addComponent<MeshRenderer>(model.body, model.bodyMaterials(paint));
    for (std::size_t i = 0; i < 4; ++i) {
        // Index i must mean the same wheel in kWheelNames, wheelPositions and the returned array.
        // The order is that of hubs(): front-left, front-right, rear-left, rear-right.
        Entity& w = scene.createEntity(kWheelNames[i], &root);
        w.transform().setLocalPosition(model.wheelPositions[i]);
        // The body's shadow covers the wheels'; leaving them out saves four draws a car.
        w.addComponent<MeshRenderer>(model.wheel, model.wheelMaterials()).castShadows = false;
        v.wheels[i] = &w;
    }
    return v;
}

}  // namespace models
}  // namespace content
