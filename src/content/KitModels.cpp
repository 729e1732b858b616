// The parking-lot and city kits, the destination marker, the pointer arrow and the backdrops.
// Every kit piece uses the three kit slots, so a level can merge many pieces into one mesh.
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/KitModels.h"

namespace content::models {
using namespace platform;
namespace {

constexpr Color kAsphalt{0.16f, 0.16f, 0.17f, 1.f};
constexpr Color kLinePaint{0.93f, 0.93f, 0.9f, 1.f};
constexpr Color kConcrete{0.62f, 0.61f, 0.58f, 1.f};
constexpr Color kMetal{0.25f, 0.26f, 0.28f, 1.f};
constexpr Color kBark{0.35f, 0.22f, 0.12f, 1.f};
constexpr Color kLeaf{0.2f, 0.48f, 0.16f, 1.f};
constexpr Color kPostRed{0.78f, 0.06f, 0.05f, 1.f};
constexpr Color kWhiteish{0.95f, 0.95f, 0.93f, 1.f};
constexpr Color kStone{0.78f, 0.7f, 0.52f, 1.f};

// The vector is indexed by the slot constants, so each entry must stay at the index that the
// geometry passes to slot(). The opaque and lamp entries keep a white base colour and leave the
// colouring to the vertices, while the glass brings its own tint and alpha.
std::vector<Material> kitMaterials() {
    std::vector<Material> m(kKitSlotCount);
    m[kKitOpaqueSlot] = {"Kit", Material::Kind::Opaque, {1, 1, 1, 1}, {0, 0, 0, 1}, 0.f, 0.2f, false};
    m[kKitLampSlot] = {"KitLamp", Material::Kind::Emissive, {1, 1, 1, 1}, {1.2f, 1.1f, 0.9f, 1.f}, 0.f, 0.5f, false};
    m[kKitGlassSlot] = {"KitGlass", Material::Kind::Transparent, {0.35f, 0.45f, 0.55f, 0.55f}, {0, 0, 0, 1}, 0.f, 0.9f,
                        false};
    return m;
}

// Immutable geometry, built on first use and shared by every scene afterwards.
std::map<std::string, MeshHandle, std::less<>> gMeshes;

MeshHandle cachedMesh(const std::string& key, const std::function<void(MeshBuilder&)>& fill) {
    return sharedMesh(key, kKitSlotCount, fill);
}

// The mesh is shared through its key, but the material list is made anew on every call, so
// changing one Model's materials leaves other users of the same mesh untouched.
Model kit(const std::string& key, const std::function<void(MeshBuilder&)>& fill) {
    return {cachedMesh(key, fill), kitMaterials()};
}

}  // namespace

// A hit returns the stored handle and ignores both `slots` and `fill`, so two different shapes
// must never use the same key. On a miss `fill` runs before this returns, which is why the
// callers' lambdas may capture their locals by reference. The map is touched again only after
// `fill` has finished, so a fill may itself ask for another mesh, as menuBackdrop() does. Nothing
// here locks the map, so calls must not overlap between threads.
MeshHandle sharedMesh(const std::string& key, std::size_t slots, const std::function<void(MeshBuilder&)>& fill) {
    if (auto it = gMeshes.find(key); it != gMeshes.end()) return it->second;
    MeshBuilder b(key, slots);
    fill(b);
    MeshHandle mesh = b.build();
    gMeshes.emplace(key, mesh);
    return mesh;
}

// std::to_string writes six decimals, so three default bays give
// "Bays:3.000000:2.800000:5.500000". Sizes that differ only beyond the sixth decimal get the same
// key and therefore the same mesh.
std::string meshKey(const char* name, std::initializer_list<float> values) {
    std::string key = name;
    for (float v : values) key += ":" + std::to_string(v);
    return key;
}

namespace {

// The rotation applies to the points first and the translation second, so a piece turns about its
// own origin and is then moved to `p`.
Mat4 at(Vec3 p, float yawDegrees = 0.f) {
    return glm::rotate(glm::translate(Mat4(1.f), p), glm::radians(yawDegrees), kUp);
}

// Windows in a grid on the facade facing -Z (lit or dark glass).
void windowGrid(MeshBuilder& b, Vec3 centre, float width, float height, int cols, int rows, float frontZ) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Each window sits in the middle of its cell. With a width of 11 and 4 columns the
            // cells are 2.75 wide and the first centre lies at -5.5 + 1.375 = -4.125 from the
            // middle.
            const float x = centre.x - width * 0.5f + width * (float(c) + 0.5f) / float(cols);
            const float y = 1.6f + float(r) * 3.f;
            // A frame is 1.6 high, so its top is at y + 0.8. The lowest row tops out at 2.4, and a
            // facade lower than that gets no windows.
            if (y + 0.8f > height) continue;
            b.slot(kKitOpaqueSlot).color(kWhiteish).box({x, y, frontZ - 0.03f}, {1.3f, 1.6f, 0.04f});
            // The pane lies wholly in front of the frame (0.08 to 0.10 ahead of the wall, against
            // 0.01 to 0.05), so the two never share a plane and flicker. It is 0.2 smaller each
            // way, which leaves a 0.1 border of frame showing. The builder is left on the glass
            // slot here, so callers must select theirs again.
            b.slot(kKitGlassSlot).color({1, 1, 1, 1}).box({x, y, frontZ - 0.09f}, {1.1f, 1.4f, 0.02f});
        }
}

void fillLampPost(MeshBuilder& b) {
    b.slot(kKitOpaqueSlot).color(kMetal).cylinder({0, 0.2f, 0}, 0.18f, 0.4f, 1, 10);
    // Slot and colour stay set on the builder until they are changed, so the pole, arm and lamp
    // head all take the metal chosen for the foot.
    b.cylinder({0, 2.6f, 0}, 0.07f, 5.2f, 1, 10);
    // The arm runs from the pole to z = 0.9, so an unturned post reaches towards +Z; placements
    // have to turn it to face the road.
    b.box({0, 5.15f, 0.45f}, {0.08f, 0.08f, 0.9f});
    b.box({0, 5.1f, 0.9f}, {0.34f, 0.12f, 0.5f});
    // The lamp plate's underside is at 5.015 and the head's at 5.04, so 2.5 cm of it shows below
    // the head.
    b.slot(kKitLampSlot).color({1.f, 0.92f, 0.7f, 1.f}).box({0, 5.03f, 0.9f}, {0.28f, 0.03f, 0.42f});
}

void fillTree(MeshBuilder& b, int variant) {
    b.slot(kKitOpaqueSlot).color(kBark).cylinder({0, 1.2f, 0}, 0.16f, 2.4f, 1, 8);
    // Even variants get a round crown of three overlapping spheres, odd ones three stacked cones.
    // Each cone starts below the tip of the one beneath (1.8 to 4.2, 3.0 to 5.2, 4.1 to 5.9), so
    // no gap opens between the tiers.
    if (variant % 2 == 0) {
        b.color(kLeaf).sphere({0, 3.2f, 0}, {1.5f, 1.4f, 1.5f}, 10);
        b.color({0.24f, 0.55f, 0.2f, 1.f}).sphere({0.6f, 3.9f, 0.3f}, {1.0f, 0.9f, 1.0f}, 8);
        b.color({0.17f, 0.42f, 0.14f, 1.f}).sphere({-0.5f, 3.7f, -0.4f}, {0.9f, 0.9f, 0.9f}, 8);
    } else {
        b.color({0.12f, 0.36f, 0.17f, 1.f}).cone({0, 1.8f, 0}, 1.4f, 2.4f, 10);
        b.color({0.14f, 0.4f, 0.19f, 1.f}).cone({0, 3.0f, 0}, 1.1f, 2.2f, 10);
        b.color({0.16f, 0.44f, 0.2f, 1.f}).cone({0, 4.1f, 0}, 0.8f, 1.8f, 10);
    }
}

// Depth of a terraced house, front to back; the front faces -Z.
constexpr float kTerraceDepth = 8.f;

void fillTerrace(MeshBuilder& b, int count, int variant) {
    static constexpr Color kBricks[] = {
        {0.55f, 0.24f, 0.16f, 1.f}, {0.62f, 0.42f, 0.3f, 1.f}, {0.82f, 0.78f, 0.7f, 1.f}, {0.5f, 0.3f, 0.22f, 1.f}};
    static constexpr Color kDoors[] = {
        {0.1f, 0.2f, 0.5f, 1.f}, {0.6f, 0.05f, 0.08f, 1.f}, {0.05f, 0.3f, 0.15f, 1.f}, {0.08f, 0.08f, 0.08f, 1.f}};
    const float w = 5.f, d = kTerraceDepth, h = 7.f;
    for (int i = 0; i < count; ++i) {
        // Centres the row on the origin: three houses stand at x = -5, 0 and 5.
        const float x = (float(i) - float(count - 1) * 0.5f) * w;
        // Indexes the colour tables, so `variant` must not be negative; terracedHouses() reduces
        // it to 0..3 first.
        const int v = (i + variant) % 4;
        b.slot(kKitOpaqueSlot).color(kBricks[v]).box({x, h * 0.5f, 0}, {w, h, d});
        // Pitched roof running along the row, a chimney, a door and two floors of windows.
        b.pushPlacement(at({x, 0, 0})).color({0.28f, 0.27f, 0.3f, 1.f});
        // The outline is in (z, y). The eaves overhang the walls by 0.2 at front and back, and the
        // ridge is 2.6 above them. The placement carries the house's x because the outline has no
        // x of its own.
        b.extrude({{-d * 0.5f - 0.2f, h}, {d * 0.5f + 0.2f, h}, {0.f, h + 2.6f}}, w * 0.5f);
        b.popPlacement().color(kBricks[(v + 1) % 4]).box({x + 1.5f, h + 2.4f, 1.2f}, {0.6f, 1.4f, 0.6f});
        b.color(kWhiteish).box({x - 1.2f, 1.2f, -d * 0.5f - 0.03f}, {1.3f, 2.5f, 0.06f});
        // The door's front is 0.09 ahead of the wall and its surround's 0.06, so the surround
        // shows only as a border. Since `v` already contains `i`, the doors step by two: with
        // variant 0 the walls run 0, 1, 2, 3 while the doors run 0, 2, 0, 2.
        b.color(kDoors[(v + i) % 4]).box({x - 1.2f, 1.1f, -d * 0.5f - 0.07f}, {1.0f, 2.2f, 0.04f});
        b.color(kConcrete).box({x - 1.2f, 0.08f, -d * 0.5f - 0.4f}, {1.6f, 0.16f, 0.8f});
        windowGrid(b, {x + 1.0f, 0, 0}, 2.4f, h, 1, 2, -d * 0.5f);
        windowGrid(b, {x - 1.2f, 3.f, 0}, 2.4f, h, 1, 1, -d * 0.5f);
        // windowGrid() leaves the glass slot selected, so the opaque one must be chosen again or
        // this cornice would turn to glass.
        b.slot(kKitOpaqueSlot).color(kWhiteish).box({x, h - 0.1f, -d * 0.5f - 0.05f}, {w, 0.2f, 0.1f});
    }
}

void fillStreet(MeshBuilder& b, float length, float width) {
    // The slab is 0.2 thick and centred at -0.1, which puts its top at y = 0; the paint lies 1 cm
    // higher so that it doesn't fight with the asphalt.
    b.slot(kKitOpaqueSlot).color(kAsphalt).box({0, -0.1f, 0}, {width, 0.2f, length});
    b.color(kLinePaint);
    // `z` is the middle of a 3 m dash followed by a 3 m gap, and the condition admits whole dashes
    // only. A 10 m street gets them at -3.5 and 2.5; one shorter than 3 m gets none.
    for (float z = -length * 0.5f + 1.5f; z + 1.5f <= length * 0.5f; z += 6.f) b.quad({0, 0.01f, z}, {0.15f, 3.f});
    b.color({0.95f, 0.8f, 0.1f, 1.f});
    for (int s = -1; s <= 1; s += 2) b.quad({float(s) * (width * 0.5f - 0.3f), 0.01f, 0}, {0.1f, length});
}

}  // namespace

Model asphalt(Vec2 size) {
    return kit(meshKey("Asphalt", {size.x, size.y}), [&](MeshBuilder& b) {
        b.color(kAsphalt).box({0, -0.1f, 0}, {size.x, 0.2f, size.y});
    });
}

Model parkingBays(int count, float bayWidth, float bayDepth) {
    // Clamped before the key is made, so zero and negative counts share the mesh of a single bay.
    count = std::max(count, 1);
    return kit(meshKey("Bays", {float(count), bayWidth, bayDepth}), [&](MeshBuilder& b) {
        const float total = float(count) * bayWidth;
        b.color(kLinePaint);
        // One line more than there are bays, because neighbours share a line: three bays of 2.8
        // put lines at -4.2, -1.4, 1.4 and 4.2.
        for (int i = 0; i <= count; ++i) b.quad({-total * 0.5f + float(i) * bayWidth, 0.01f, 0.f}, {0.12f, bayDepth});
        // The extra 0.12 is half a line's width at each end, which squares off the outer corners.
        b.quad({0.f, 0.01f, bayDepth * 0.5f}, {total + 0.12f, 0.12f});
    });
}

Model kerb(float length) {
    return kit(meshKey("Kerb", {length}), [&](MeshBuilder& b) {
        // Rests on y = 0 with its top at 0.15, level with the top of pavement().
        b.color(kConcrete).roundedBox({0, 0.075f, 0}, {length, 0.15f, 0.3f}, 0.03f, 1);
    });
}

Model lampPost() { return kit("LampPost", fillLampPost); }

Model trafficCone() {
    return kit("Cone", [](MeshBuilder& b) {
        b.color({0.08f, 0.08f, 0.08f, 1.f}).box({0, 0.02f, 0}, {0.42f, 0.04f, 0.42f});
        b.color({1.f, 0.42f, 0.05f, 1.f}).cone({0, 0.04f, 0}, 0.17f, 0.66f, 14);
        // The band is straight while the cone narrows. At the band's middle the cone's radius is
        // about 0.093, so 0.105 keeps the white outside the orange.
        b.color(kWhiteish).cylinder({0, 0.34f, 0}, 0.105f, 0.1f, 1, 14, false);
    });
}

Model barrier() {
    return kit("Barrier", [](MeshBuilder& b) {
        for (int s = -1; s <= 1; s += 2) {
            b.color(kMetal).box({float(s) * 0.9f, 0.5f, 0}, {0.08f, 1.0f, 0.08f});
            b.box({float(s) * 0.9f, 0.02f, 0}, {0.3f, 0.04f, 0.5f});
        }
        // Eight boards of 0.25 with the first centred at -0.875 cover exactly -1 to 1, starting
        // with red.
        for (int i = 0; i < 8; ++i)
            b.color(i % 2 ? kWhiteish : kPostRed).box({-0.875f + 0.25f * float(i), 0.85f, 0}, {0.25f, 0.2f, 0.05f});
    });
}

Model tree(int variant) {
    // `%` keeps the sign of a negative number, so abs comes first: -3 becomes 1. Reducing before
    // the key is made lets variants that look alike share one mesh.
    const int v = std::abs(variant) % 2;
    return kit(meshKey("Tree", {float(v)}), [v](MeshBuilder& b) { fillTree(b, v); });
}

Model lowBuilding(Vec3 size, int variant) {
    static constexpr Color kWalls[] = {
        {0.8f, 0.76f, 0.66f, 1.f}, {0.6f, 0.64f, 0.68f, 1.f}, {0.72f, 0.55f, 0.42f, 1.f}};
    const int v = std::abs(variant) % 3;
    return kit(meshKey("Building", {size.x, size.y, size.z, float(v)}), [&](MeshBuilder& b) {
        b.color(kWalls[v]).box({0, size.y * 0.5f, 0}, size);
        // The roof slab is added on top of `size`: it rises 0.6 above size.y and overhangs by 0.1
        // on every side. The roof unit reaches size.y + 1.4, so leave room for that above the
        // building.
        b.color({0.3f, 0.3f, 0.32f, 1.f}).box({0, size.y + 0.3f, 0}, {size.x + 0.2f, 0.6f, size.z + 0.2f});
        b.color({0.55f, 0.55f, 0.55f, 1.f}).box({size.x * 0.25f, size.y + 0.9f, 0}, {1.6f, 1.0f, 1.6f});  // roof unit
        // About one window for every 3 m, rounded down but at least one, so that a narrow building
        // doesn't end up with zero columns: 10 m gives 3.
        const int cols = std::max(1, int(size.x / 3.f));
        windowGrid(b, {0, 0, 0}, size.x - 1.f, size.y, cols, std::max(1, int(size.y / 3.f)), -size.z * 0.5f);
        // The half turn puts the same grid on the +Z face; the two side walls stay blank.
        b.pushPlacement(at({0, 0, 0}, 180.f));
        windowGrid(b, {0, 0, 0}, size.x - 1.f, size.y, cols, std::max(1, int(size.y / 3.f)), -size.z * 0.5f);
        b.popPlacement();
    });
}

Model lowWall(Vec3 size) {
    constexpr Color kBrick{0.56f, 0.3f, 0.22f, 1.f};
    constexpr float kCoping = 0.06f;  // a concrete cap, a little wider than the bricks
    return kit(meshKey("Wall", {size.x, size.y, size.z}), [&](MeshBuilder& b) {
        // The bricks stop where the cap begins, so the cap is part of size.y: a wall 1 m high has
        // bricks to 0.94 and concrete from there to 1.
        b.color(kBrick).box({0, (size.y - kCoping) * 0.5f, 0}, {size.x, size.y - kCoping, size.z});
        b.color(kConcrete).box({0, size.y - kCoping * 0.5f, 0}, {size.x + kCoping, kCoping, size.z + kCoping});
    });
}

Model street(float length, float width) {
    return kit(meshKey("Street", {length, width}), [&](MeshBuilder& b) { fillStreet(b, length, width); });
}

Model pavement(float length, float width) {
    return kit(meshKey("Pavement", {length, width}), [&](MeshBuilder& b) {
        b.color({0.58f, 0.57f, 0.55f, 1.f}).box({0, 0.075f, 0}, {width, 0.15f, length});
        b.color({0.5f, 0.49f, 0.47f, 1.f});
        // The joints lie 2 mm above the slab's top at 0.15 to stay visible, every 1.2 m from the
        // -Z end.
        for (float z = -length * 0.5f + 1.2f; z < length * 0.5f; z += 1.2f) b.quad({0, 0.152f, z}, {width, 0.04f});
    });
}

Model terracedHouses(int count, int variant) {
    count = std::max(count, 1);
    // The colours repeat every four variants: rows that look alike share one mesh, so they draw
    // as one instanced batch.
    const int v = std::abs(variant) % 4;
    return kit(meshKey("Terrace", {float(count), float(v)}), [&](MeshBuilder& b) { fillTerrace(b, count, v); });
}

Model clockTower() {
    return kit("ClockTower", [](MeshBuilder& b) {
        b.color(kStone).box({0, 12.f, 0}, {5.f, 24.f, 5.f});
        b.color({0.7f, 0.62f, 0.45f, 1.f}).box({0, 0.6f, 0}, {6.f, 1.2f, 6.f});
        for (float y = 4.f; y < 22.f; y += 4.f) b.box({0, y, 0}, {5.2f, 0.3f, 5.2f});
        b.color(kStone).box({0, 27.f, 0}, {6.f, 6.f, 6.f});
        for (int face = 0; face < 4; ++face) {
            // The origin moves to the middle of the clock room, whose walls are 3 away, so one
            // description of a face facing -Z serves all four sides in quarter turns.
            b.pushPlacement(at({0, 27.f, 0}, 90.f * float(face)));
            b.slot(kKitLampSlot).color({1.f, 0.97f, 0.85f, 1.f}).cylinder({0, 0, -3.02f}, 2.2f, 0.06f, 2, 28);
            // Back to the opaque slot after the glowing dial, or the hands would glow with it. The
            // hands lie in front of the dial, and the second a centimetre ahead of the first.
            b.slot(kKitOpaqueSlot).color({0.05f, 0.05f, 0.05f, 1.f}).box({0, 0.8f, -3.08f}, {0.16f, 1.7f, 0.03f});
            b.box({0.6f, 0, -3.09f}, {1.2f, 0.12f, 0.03f});
            b.color({0.85f, 0.75f, 0.4f, 1.f}).cylinder({0, 0, -3.03f}, 2.35f, 0.04f, 2, 28, false);
            b.popPlacement();
        }
        // Four sides make the cone a pyramid, standing on the room's top at 30 and ending at 39;
        // the rod on it starts at 38.9 so that it meets the tip.
        b.slot(kKitOpaqueSlot).color({0.2f, 0.32f, 0.28f, 1.f}).cone({0, 30.f, 0}, 4.3f, 9.f, 4);
        b.color({0.75f, 0.65f, 0.3f, 1.f}).cylinder({0, 39.5f, 0}, 0.1f, 1.2f, 1, 6);
    });
}

Model phoneBox() {
    return kit("PhoneBox", [](MeshBuilder& b) {
        b.color(kPostRed).box({0, 0.05f, 0}, {1.1f, 0.1f, 1.1f});
        for (int cx = -1; cx <= 1; cx += 2)
            for (int cz = -1; cz <= 1; cz += 2)
                b.box({float(cx) * 0.47f, 1.2f, float(cz) * 0.47f}, {0.14f, 2.3f, 0.14f});
        b.box({0, 2.42f, 0}, {1.08f, 0.16f, 1.08f});
        // A cylinder lying along X with its axis at the roof's top, so that the upper half forms
        // the curved roof, up to y = 3.
        b.cylinder({0, 2.5f, 0}, 0.5f, 1.0f, 0, 12);
        b.box({0, 0.4f, 0}, {1.0f, 0.6f, 1.0f});
        b.slot(kKitLampSlot).color({1.f, 1.f, 0.95f, 1.f});
        for (int face = 0; face < 4; ++face) {
            b.pushPlacement(at({0, 0, 0}, 90.f * float(face))).box({0, 2.25f, -0.49f}, {0.8f, 0.14f, 0.04f});
            b.popPlacement();
        }
        // A single glass box does for all four sides. Its faces at 0.43 fall within the thickness
        // of the corner posts (0.40 to 0.54), which hide its upright edges, and its bottom at 0.7
        // meets the lower panel.
        b.slot(kKitGlassSlot).color({1, 1, 1, 1}).box({0, 1.45f, 0}, {0.86f, 1.5f, 0.86f});
    });
}

Model busStop() {
    return kit("BusStop", [](MeshBuilder& b) {
        b.color(kMetal);
        for (int s = -1; s <= 1; s += 2) b.box({float(s) * 1.4f, 1.2f, 0.5f}, {0.08f, 2.4f, 0.08f});
        b.box({0, 2.45f, 0.1f}, {3.1f, 0.1f, 1.3f});
        b.color({0.3f, 0.3f, 0.32f, 1.f}).box({0, 0.45f, 0.25f}, {2.2f, 0.08f, 0.35f});
        b.slot(kKitGlassSlot).color({1, 1, 1, 1}).box({0, 1.35f, 0.6f}, {2.8f, 1.9f, 0.03f});
        // The sign's pole stands at x = -2.2, clear of the roof, which ends at -1.55.
        b.slot(kKitOpaqueSlot).color(kMetal).cylinder({-2.2f, 1.4f, 0}, 0.05f, 2.8f, 1, 8);
        b.color(kPostRed).cylinder({-2.2f, 2.9f, 0}, 0.32f, 0.05f, 2, 18);
        b.color({0.1f, 0.15f, 0.6f, 1.f}).box({-2.2f, 2.9f, -0.03f}, {0.74f, 0.13f, 0.02f});
    });
}

Model destinationMarker(Vec3 size) {
    Model m;
    m.mesh = cachedMesh(meshKey("Marker", {size.x, size.y, size.z}), [&](MeshBuilder& b) {
        const float t = 0.06f;
        b.slot(0).color({1, 1, 1, 1});
        for (int s = -1; s <= 1; s += 2) {
            // Pulling the walls in by half their thickness keeps the outer faces exactly on
            // `size`: for 2.8 the centre is at 1.37 and the outside at 1.4.
            b.box({float(s) * (size.x - t) * 0.5f, size.y * 0.5f, 0}, {t, size.y, size.z});
            // These two fit between the side walls, hence the 2 * t. Overlapping corners would
            // blend twice and show as darker or brighter posts.
            b.box({0, size.y * 0.5f, float(s) * (size.z - t) * 0.5f}, {size.x - 2 * t, size.y, t});
        }
        // At 0.02 the floor patch clears the bay lines, which are painted at 0.01.
        b.color({1, 1, 1, 0.6f}).quad({0, 0.02f, 0}, {size.x, size.z});
    });
    m.materials = {
        {"Marker", Material::Kind::Transparent, {1.f, 0.85f, 0.1f, 0.38f}, {0.6f, 0.5f, 0.05f, 1.f}, 0.f, 0.5f, true}};
    return m;
}

Model pointerArrow() {
    Model m;
    m.mesh = cachedMesh("PointerArrow", [](MeshBuilder& b) {
        // One outline in (z, y), pointing +Z, extruded along X twice: laid flat and standing up.
        // The crossed pair reads as an arrow from above, from the side and end-on alike, where
        // a single flat one shrinks to a bar seen edge-on.
        const std::vector<Vec2> outline{{-0.7f, -0.16f}, {0.1f, -0.16f}, {0.1f, -0.42f}, {0.75f, 0.f},
                                        {0.1f, 0.42f},   {0.1f, 0.16f},  {-0.7f, 0.16f}};
        // Nose up a little: aimed straight away from the camera it still shows its top face and
        // reads as "ahead", where a level one is seen end-on as a cross. Raised by what its tail
        // dips, it grows upwards, clear of the marker it points at.
        constexpr float kLean = glm::radians(20.f);
        // The lean is applied first and the lift second. The tail's centre line drops 0.7 * sin
        // 20° = 0.24 and is brought back to y = 0, which leaves the tip at about 0.5.
        const Mat4 noseUp =
            glm::translate(Mat4(1.f), {0.f, 0.7f * std::sin(kLean), 0.f}) * glm::rotate(Mat4(1.f), -kLean, kRight);
        b.slot(0).color({1, 1, 1, 1});
        // The quarter roll about the forward axis happens before the lean and turns the outline's
        // height into width, laying this copy flat.
        b.placement(noseUp * glm::rotate(Mat4(1.f), glm::radians(90.f), kForward)).extrude(outline, 0.1f);
        // The standing fin is lower, so from above the flat arrow's head still leads.
        b.placement(noseUp * glm::scale(Mat4(1.f), {1.f, 0.55f, 1.f})).extrude(outline, 0.06f);
    });
    m.materials = {
        {"Arrow", Material::Kind::Emissive, {0.2f, 0.9f, 0.25f, 1.f}, {0.1f, 0.55f, 0.12f, 1.f}, 0.f, 0.6f, false}};
    return m;
}

Model garageBackdrop() {
    return kit("Garage", [](MeshBuilder& b) {
        b.color({0.34f, 0.35f, 0.38f, 1.f}).box({0, -0.1f, 0}, {30.f, 0.2f, 30.f});
        b.color({0.2f, 0.2f, 0.22f, 1.f}).cylinder({0, 0.05f, 0}, 3.6f, 0.1f, 1, 40);
        // The turntable's top is at y = 0.1, not 0, and the ring lies 2 mm above it. Anything
        // shown on the table has to stand at that height.
        b.color({0.9f, 0.55f, 0.1f, 1.f}).ring({0, 0.102f, 0}, 3.45f, 3.6f, 40);
        b.color({0.5f, 0.52f, 0.56f, 1.f});
        b.box({0, 4.f, 10.f}, {30.f, 8.f, 0.3f});
        b.box({0, 4.f, -10.f}, {30.f, 8.f, 0.3f});
        b.box({-10.f, 4.f, 0}, {0.3f, 8.f, 20.f});
        b.box({10.f, 4.f, 0}, {0.3f, 8.f, 20.f});
        b.color({0.9f, 0.55f, 0.1f, 1.f});
        // The wall's inner face is at z = 9.85, so these stripes sit right against it, seven of
        // them from x = -9 to 9.
        for (float x = -9.f; x <= 9.f; x += 3.f) b.box({x, 1.f, 9.84f}, {1.4f, 0.12f, 0.02f});
        b.color({0.25f, 0.25f, 0.28f, 1.f}).box({0, 1.2f, 9.8f}, {30.f, 0.06f, 0.05f});
        b.slot(kKitLampSlot).color({1, 1, 1, 1});
        for (float x = -6.f; x <= 6.f; x += 4.f) b.box({x, 7.8f, 0}, {0.4f, 0.1f, 12.f});
    });
}

Model menuBackdrop() {
    return kit("MenuBackdrop", [](MeshBuilder& b) {
        constexpr float kStreetWidth = 9.f, kTerraceCentre = 17.f;
        // The fill helpers are called directly, without going through kit(), so the whole street
        // ends up in this one mesh.
        fillStreet(b, 80.f, kStreetWidth);
        // The pavements reach the house fronts, so no sky shows between them.
        constexpr float kPavementWidth = kTerraceCentre - kTerraceDepth * 0.5f - kStreetWidth * 0.5f;
        // The width comes to 17 - 4 - 4.5 = 8.5 on each side. `pave` keeps its mesh handle for as
        // long as the loop below copies from it.
        const Model pave = pavement(80.f, kPavementWidth);
        b.color({1, 1, 1, 1});  // append tints by the current colour: keep the pavement's own
        for (int s = -1; s <= 1; s += 2)
            b.pushPlacement(at({float(s) * (kStreetWidth + kPavementWidth) * 0.5f, 0, 0}))
                .append(*pave.mesh)
                .popPlacement();
        for (int s = -1; s <= 1; s += 2) {
            // Fronts face -Z, so a yaw of 90 at x = 17 turns them towards -X and -90 at x = -17
            // towards +X: both rows look onto the street.
            b.pushPlacement(at({float(s) * kTerraceCentre, 0, 0}, float(s) * 90.f));
            // Starting two colours apart keeps the facing rows from mirroring each other.
            fillTerrace(b, 8, s > 0 ? 0 : 2);
            b.popPlacement();
        }
        for (float z = -30.f; z <= 30.f; z += 15.f) {
            // The quarter turn swings the lamp arm from +Z to +X, out over the road.
            b.pushPlacement(at({-5.f, 0, z}, 90.f));
            fillLampPost(b);
            // The trees stand opposite and half a step of 7.5 further along, so lamps and trees
            // alternate down the street.
            b.popPlacement().pushPlacement(at({5.f, 0, z + 7.5f}, -90.f));
            fillTree(b, 0);
            b.popPlacement();
        }
    });
}

}  // namespace content::models
