// Procedural meshes: a builder of primitive shapes sorted into material slots, and the game's
// models (five player cars, traffic, the parking-lot and city kits, markers, backdrops).
// Geometry is built once and shared between renderers; materials are handed out as fresh
// instances on every call, so painting one car never repaints another.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

class Entity;
class MeshRenderer;

// Collects shapes into per-slot index lists; build() lays the slots out as consecutive
// submeshes. Triangles face outwards (their winding follows the vertex normals).
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name, std::size_t slotCount = 1);

    // Shapes added from now on go to this material slot (more slots are added as needed).
    MeshBuilder& slot(std::size_t index);
    // Vertex colour of the shapes added from now on; it multiplies the material colour.
    MeshBuilder& color(Color c);
    // Placement applied to the shapes added from now on (identity at first).
    MeshBuilder& placement(const Mat4& m);
    MeshBuilder& resetPlacement() { return placement(Mat4(1.f)); }
    // Nested placement: pushPlacement(m) places relative to the current placement until the
    // matching popPlacement(), so a filler can place its own parts inside someone else's.
    MeshBuilder& pushPlacement(const Mat4& m);
    MeshBuilder& popPlacement();

    MeshBuilder& box(Vec3 center, Vec3 size);
    // A box whose edges and corners are rounded with `radius` (clamped to half the smallest side).
    MeshBuilder& roundedBox(Vec3 center, Vec3 size, float radius, int segments = 3);
    // `axis` is the cylinder's axis: 0 X, 1 Y, 2 Z.
    MeshBuilder& cylinder(Vec3 center, float radius, float length, int axis = 1, int segments = 16, bool caps = true);
    // A flat disc facing along `axis` (0 X, 1 Y, 2 Z) towards `facing` (+1 or -1).
    MeshBuilder& disc(Vec3 center, float radius, int axis, float facing, int segments = 16);
    // A cone standing on `baseCenter`, tip at +Y.
    MeshBuilder& cone(Vec3 baseCenter, float radius, float height, int segments = 16);
    MeshBuilder& sphere(Vec3 center, Vec3 radii, int segments = 12);
    // A sphere whose rows between `from` and `to` (fractions of the way from top to bottom pole)
    // go to `bandSlot`, the rest to the current slot: a domed roof with a band of windows.
    MeshBuilder& bandedSphere(Vec3 center, Vec3 radii, int segments, float from, float to, std::size_t bandSlot);
    // A ramp in the box `center`/`size`: full height at -Z, down to nothing at +Z.
    MeshBuilder& wedge(Vec3 center, Vec3 size);
    // Extrudes a closed side-view profile (points are (z, y), any winding, may be concave) along
    // X from -halfWidth to +halfWidth. With topHalfWidth >= 0 the sides lean in with height, the
    // width going from halfWidth at the profile's lowest point to topHalfWidth at its highest.
    MeshBuilder& extrude(const std::vector<Vec2>& profileZY, float halfWidth, float topHalfWidth = -1.f);
    // A flat rectangle facing +Y.
    MeshBuilder& quad(Vec3 center, Vec2 sizeXZ);
    // A flat four-cornered panel facing `outward` (windscreens, signs).
    MeshBuilder& panel(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
    // A flat ring facing +Y.
    MeshBuilder& ring(Vec3 center, float innerRadius, float outerRadius, int segments = 24);
    // Copies a mesh in under the current placement: its submesh i goes to slot i, its vertex
    // colours multiplied by the current colour (set white to keep them as they are).
    MeshBuilder& append(const Mesh& mesh);

    std::size_t vertexCount() const { return vertices_.size(); }
    Mesh buildMesh() const;
    MeshHandle build() const;

private:
    std::uint32_t vertex(Vec3 position, Vec3 normal, Vec2 uv = Vec2(0.f));
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void quadIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // A flat polygon with one normal (fan or ear clipping).
    void polygon(const std::vector<Vec3>& points, Vec3 normal);

    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<std::vector<std::uint32_t>> slots_;
    std::size_t slot_ = 0;
    Vec4 color_{1.f};
    Mat4 placement_{1.f};
    std::vector<Mat4> placementStack_;
    glm::mat3 normalMatrix_{1.f};
};

// Triangulates a simple polygon (any winding) by ear clipping; returns index triples.
std::vector<std::uint32_t> triangulatePolygon(const std::vector<Vec2>& points);

// ---- Models ------------------------------------------------------------------------------------

// Material slots of every car body mesh. The paint goes into slot 0.
inline constexpr std::size_t kCarPaintSlot = 0;   // body panels: the player's colour
inline constexpr std::size_t kCarTrimSlot = 1;    // bumpers, grille, chrome, plates (vertex coloured)
inline constexpr std::size_t kCarGlassSlot = 2;   // tinted windows (translucent)
inline constexpr std::size_t kCarLightsSlot = 3;  // head, tail and police lamps (emissive)
inline constexpr std::size_t kCarSlotCount = 4;

// Wheel order everywhere: front-left, front-right, rear-left, rear-right.
inline constexpr std::array<const char*, 4> kWheelNames{"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

struct CarModel {
    std::string name;
    MeshHandle body;   // origin on the ground under the car's centre, nose towards +Z
    MeshHandle wheel;  // centred on its hub, axle along X
    std::array<Vec3, 4> wheelPositions{};  // hub centres in the car's space
    float wheelRadius = 0.33f;
    float wheelWidth = 0.22f;
    Vec3 boundsCenter{0.f};  // a box around the body, for colliders
    Vec3 boundsSize{1.f};
    Color defaultPaint{0.76f, 0.f, 0.f, 1.f};

    // Fresh material instances for one car, slot order as above.
    std::vector<Material> bodyMaterials(Color paint) const;
    std::vector<Material> bodyMaterials() const { return bodyMaterials(defaultPaint); }
    std::vector<Material> wheelMaterials() const;
};

// A prop: shared geometry and its default materials (copied into each renderer).
struct Model {
    MeshHandle mesh;
    std::vector<Material> materials;
};

// Material slots of every kit prop (so props can be merged into one mesh with append()).
inline constexpr std::size_t kKitOpaqueSlot = 0;  // vertex-coloured surfaces
inline constexpr std::size_t kKitLampSlot = 1;    // emissive lamps and lit windows
inline constexpr std::size_t kKitGlassSlot = 2;   // translucent glass
inline constexpr std::size_t kKitSlotCount = 3;

namespace models {

inline constexpr int kPlayerCarCount = 5;
inline constexpr int kBettles = 0, kMustank = 1, kPontiac = 2, kPolice = 3, kLambo = 4;
// 0 Bettles (rounded small car), 1 Mustank (long muscle car), 2 Pontiac (classic saloon),
// 3 Police (saloon with a light bar), 4 Lambo (low wedge). Out-of-range indices clamp.
const CarModel& playerCar(int index);

inline constexpr int kTrafficCarCount = 4;
// Plain hatchbacks, estates and vans for parked and computer-driven cars; the variant wraps.
const CarModel& trafficCar(int variant);
const CarModel& cityBus();
const CarModel& taxi();

// Entities of a car's looks under `root`: "Body" with the body renderer and the four wheel
// entities named kWheelNames at their hub positions. Physics moves the wheel entities.
struct CarVisual {
    Entity* body = nullptr;
    std::array<Entity*, 4> wheels{};
};
CarVisual addCarVisual(Entity& root, const CarModel& model, Color paint);
inline CarVisual addCarVisual(Entity& root, const CarModel& model) { return addCarVisual(root, model, model.defaultPaint); }

// Adds a MeshRenderer with its own copy of the model's materials.
MeshRenderer& addModel(Entity& entity, const Model& model);

// Parking-lot kit. Ground pieces have their top at y = 0.
Model asphalt(Vec2 sizeXZ);
// A row of `count` bays along +X, centred on the origin, each bayWidth wide and bayDepth deep
// (open towards -Z): white lines painted just above the ground.
Model parkingBays(int count, float bayWidth = 2.8f, float bayDepth = 5.5f);
Model kerb(float length);  // along X
Model lampPost();          // 5 m pole with an emissive lamp
Model trafficCone();
Model barrier();           // red and white, 2 m along X
Model tree(int variant);
Model lowBuilding(Vec3 size, int variant);

// City kit.
Model street(float length, float width);  // along Z, with lane markings
Model pavement(float length, float width);
Model terracedHouses(int count, int variant);  // a row along X, fronts facing -Z
Model clockTower();
Model phoneBox();
Model busStop();

// The destination marker (translucent, glowing and pulsing) and the pointer arrow (points +Z).
Model destinationMarker(Vec3 size);
Model pointerArrow();

// Backdrops: the garage (floor, walls, turntable at the origin) and the main menu's street.
Model garageBackdrop();
Model menuBackdrop();

}  // namespace models
}  // namespace platform
