// Procedural meshes: a builder of primitive shapes sorted into material slots, and the model
// (geometry plus materials) that props are handed out as. Geometry is built once and shared
// between renderers; materials are copied into each renderer, so recolouring one never
// recolours another.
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

// A prop: shared geometry and its default materials (copied into each renderer).
struct Model {
    MeshHandle mesh;
    std::vector<Material> materials;
};

// Adds a MeshRenderer with its own copy of the model's materials.
MeshRenderer& addModel(Entity& entity, const Model& model);

}  // namespace platform
