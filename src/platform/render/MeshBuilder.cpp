// Primitive shapes for the builder. Every triangle's winding is fixed from its vertex normals, so
// shapes never come out inside-out whatever order their corners were listed in.
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Entity.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
namespace {

// Turns shape calls into one shared vertex array and one index list per material slot. Shape
// methods work out corners in local space and pass them to vertex(), which bakes in the current
// placement and colour, then to triangle(), which files the indices under the current slot;
// append() writes to both stores itself. Slot, colour and placement stay in force until changed,
// so they must be set before the shapes they are meant for. buildMesh() copies the result out and
// leaves the builder usable for more.
constexpr float kPi = 3.14159265358979f;

Vec3 axisVector(int axis) { return axis == 0 ? kRight : axis == 1 ? kUp : kForward; }

float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Mixed signs mean p lies on different sides of the edges, so outside. This works for either
// winding, and a point exactly on an edge counts as inside, so a vertex that merely touches an ear
// blocks it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = cross2(b - a, p - a), d2 = cross2(c - b, p - b), d3 = cross2(a - c, p - c);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The unit
// square gives +1 or -1.
float signedArea(const std::vector<Vec2>& pts) {
    float a = 0.f;
    for (std::size_t i = 0; i < pts.size(); ++i) a += cross2(pts[i], pts[(i + 1) % pts.size()]);
    return a * 0.5f;
}

}  // namespace

// Cuts one convex corner at a time off a ring of indices until three are left, so n points give n
// - 2 triangles. For the square (0,0), (1,0), (1,1), (0,1) the first pass clips corner 0 as 3, 0,
// 1 and the closing fan adds 1, 2, 3. Fewer than three points give an empty list. Indices refer to
// the caller's order even when the ring is reversed.
std::vector<std::uint32_t> triangulatePolygon(const std::vector<Vec2>& points) {
    std::vector<std::uint32_t> out;
    if (points.size() < 3) return out;
    std::vector<std::uint32_t> ring(points.size());
    for (std::uint32_t i = 0; i < ring.size(); ++i) ring[i] = i;
    if (signedArea(points) < 0) std::reverse(ring.begin(), ring.end());  // work counter-clockwise
    std::size_t guard = 0;
    while (ring.size() > 3 && guard++ < points.size() * points.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const std::uint32_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
                                ic = ring[(i + 1) % ring.size()];
            const Vec2 a = points[ia], b = points[ib], c = points[ic];
            if (cross2(b - a, c - b) <= 1e-9f) continue;  // reflex or flat corner
            bool empty = true;
            for (std::uint32_t j : ring)
                if (j != ia && j != ib && j != ic && insideTriangle(points[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            // Clipping changes the corners on both sides and shifts later positions, so the scan
            // starts over from the front.
            ring.erase(ring.begin() + std::ptrdiff_t(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate input: fan the rest
    }
    for (std::size_t i = 1; i + 1 < ring.size(); ++i) out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
    return out;
}

// At least one slot exists from the start, because triangle() indexes slots_ with slot_ = 0
// without checking.
MeshBuilder::MeshBuilder(std::string name, std::size_t slotCount)
    : name_(std::move(name)), slots_(std::max<std::size_t>(slotCount, 1)) {}

MeshBuilder& MeshBuilder::slot(std::size_t index) {
    if (index >= slots_.size()) slots_.resize(index + 1);
    slot_ = index;
    return *this;
}

MeshBuilder& MeshBuilder::color(Color c) {
    color_ = {c.r, c.g, c.b, c.a};
    return *this;
}

// Normals need the inverse transpose to stay perpendicular to a surface under uneven scaling: a
// scale of (2, 1, 1) turns (1, 1, 0) into (0.5, 1, 0) before normalising. The matrix must
// therefore be invertible. The placement stack is left alone.
MeshBuilder& MeshBuilder::placement(const Mat4& m) {
    placement_ = m;
    normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(m)));
    return *this;
}

// Saves the current placement, then applies m first and the outer placement after it.
MeshBuilder& MeshBuilder::pushPlacement(const Mat4& m) {
    placementStack_.push_back(placement_);
    return placement(placement_ * m);
}

// Restores through placement() so that the normal matrix follows too. A pop without a matching
// push falls back to identity.
MeshBuilder& MeshBuilder::popPlacement() {
    if (placementStack_.empty()) return resetPlacement();
    const Mat4 m = placementStack_.back();
    placementStack_.pop_back();
    return placement(m);
}

// Bakes placement and colour into the vertex, so later changes to either don't touch it. The
// returned index counts across all slots, as they share one vertex array. A normal of near zero
// length becomes kUp instead of dividing by zero.
std::uint32_t MeshBuilder::vertex(Vec3 position, Vec3 normal, Vec2 uv) {
    Vertex v;
    v.position = Vec3(placement_ * Vec4(position, 1.f));
    const Vec3 n = normalMatrix_ * normal;
    v.normal = glm::dot(n, n) > 1e-12f ? glm::normalize(n) : kUp;
    v.uv = uv;
    v.color = color_;
    vertices_.push_back(v);
    return std::uint32_t(vertices_.size() - 1);
}

// Compares the geometric face normal with the sum of the three vertex normals and swaps b and c
// when they disagree. Both are already in placed space, so a mirroring placement needs no special
// case here. Slivers are dropped, which lets shapes pass quads with coinciding corners.
void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 pa = vertices_[a].position, pb = vertices_[b].position, pc = vertices_[c].position;
    const Vec3 face = glm::cross(pb - pa, pc - pa);
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate
    const Vec3 n = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
    auto& list = slots_[slot_];
    if (glm::dot(face, n) >= 0)
        list.insert(list.end(), {a, b, c});
    else
        list.insert(list.end(), {a, c, b});
}

// The corners must go round the outline in either direction; a crossed order would give two
// overlapping triangles instead of a quad.
void MeshBuilder::quadIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

// The 2D coordinates in the plane double as UVs, so textures scale with the shape's unplaced size.
// Triangulation returns positions in `flat`, which `ids` maps to real vertex indices. The normal
// must not be zero.
void MeshBuilder::polygon(const std::vector<Vec3>& points, Vec3 normal) {
    // Project onto the plane of the normal and ear-clip there.
    const Vec3 n = glm::normalize(normal);
    // Crossing with kUp would vanish for a normal that points up or down, so steep normals use
    // kRight as the helper.
    const Vec3 u = glm::normalize(std::abs(n.y) < 0.9f ? glm::cross(kUp, n) : glm::cross(kRight, n));
    const Vec3 v = glm::cross(n, u);
    std::vector<Vec2> flat;
    std::vector<std::uint32_t> ids;
    for (const Vec3& p : points) {
        flat.push_back({glm::dot(p, u), glm::dot(p, v)});
        ids.push_back(vertex(p, n, flat.back()));
    }
    const auto tris = triangulatePolygon(flat);
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) triangle(ids[tris[i]], ids[tris[i + 1]], ids[tris[i + 2]]);
}

// Each face gets four vertices of its own, so edges stay hard with one flat normal per side. UVs
// run in length units: a face 4 long spans 0 to 4.
MeshBuilder& MeshBuilder::box(Vec3 c, Vec3 size) {
    const Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = -1; side <= 1; side += 2) {
            const Vec3 n = axisVector(axis) * float(side);
            const Vec3 t1 = axisVector((axis + 1) % 3), t2 = axisVector((axis + 2) % 3);
            const float e1 = h[(axis + 1) % 3], e2 = h[(axis + 2) % 3];
            const Vec3 fc = c + n * h[axis];
            const std::uint32_t a = vertex(fc - t1 * e1 - t2 * e2, n, {0, 0});
            const std::uint32_t b = vertex(fc + t1 * e1 - t2 * e2, n, {2 * e1, 0});
            const std::uint32_t d = vertex(fc + t1 * e1 + t2 * e2, n, {2 * e1, 2 * e2});
            const std::uint32_t e = vertex(fc - t1 * e1 + t2 * e2, n, {0, 2 * e2});
            quadIndices(a, b, d, e);
        }
    return *this;
}

// Lays a grid over each face of the sharp box and pulls every point onto the rounded surface. The
// radius stays just under half the smallest side so the inner box keeps a positive size, and a
// tiny radius falls back to box().
MeshBuilder& MeshBuilder::roundedBox(Vec3 c, Vec3 size, float radius, int segments) {
    const Vec3 h = size * 0.5f;
    const float r = std::clamp(radius, 0.f, std::min({h.x, h.y, h.z}) * 0.999f);
    if (r <= 1e-4f) return box(c, size);
    segments = std::max(segments, 1);
    const Vec3 inner = h - Vec3(r);
    // Grid coordinates along one face axis: dense over the rounded edges, one span across the flat.
    auto coords = [&](float half, float in) {
        // With half = 1, radius 0.25 and 3 segments this gives about -1, -0.92, -0.83, -0.75,
        // 0.75, 0.83, 0.92, 1.
        std::vector<float> out;
        for (int i = 0; i <= segments; ++i) out.push_back(-half + (half - in) * float(i) / float(segments));
        for (int i = 0; i <= segments; ++i) out.push_back(in + (half - in) * float(i) / float(segments));
        return out;
    };
    for (int axis = 0; axis < 3; ++axis)
        for (int side = -1; side <= 1; side += 2) {
            const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
            const auto u = coords(h[a1], inner[a1]), v = coords(h[a2], inner[a2]);
            const std::uint32_t base = std::uint32_t(vertices_.size());
            for (float cv : v)
                for (float cu : u) {
                    Vec3 p(0.f);
                    p[axis] = h[axis] * float(side);
                    p[a1] = cu;
                    p[a2] = cv;
                    // q is the nearest point of the inner box, and the surface lies r away from it
                    // along p - q. With half sizes 1 and r = 0.25, the edge point (1, 1, 0) has q
                    // = (0.75, 0.75, 0) and ends near (0.93, 0.93, 0). Neighbouring faces compute
                    // the same points and normals along their shared edge, so no seam shows.
                    const Vec3 q = glm::clamp(p, -inner, inner);
                    Vec3 n = p - q;
                    n = glm::dot(n, n) > 1e-12f ? glm::normalize(n) : axisVector(axis) * float(side);
                    vertex(c + q + n * r, n, {cu + h[a1], cv + h[a2]});
                }
            const std::uint32_t w = std::uint32_t(u.size());
            for (std::uint32_t j = 0; j + 1 < v.size(); ++j)
                for (std::uint32_t i = 0; i + 1 < w; ++i)
                    quadIndices(base + j * w + i, base + j * w + i + 1, base + (j + 1) * w + i + 1,
                                base + (j + 1) * w + i);
        }
    return *this;
}

// The wall has smooth radial normals; the caps are separate polygons with their own vertices,
// which keeps the rims sharp.
MeshBuilder& MeshBuilder::cylinder(Vec3 c, float radius, float length, int axis, int segments, bool caps) {
    segments = std::max(segments, 3);
    const Vec3 ax = axisVector(axis), t1 = axisVector((axis + 1) % 3), t2 = axisVector((axis + 2) % 3);
    const float hl = length * 0.5f;
    const std::uint32_t base = std::uint32_t(vertices_.size());
    // One column more than there are segments: the last repeats the first position with u = 1, so
    // the texture doesn't run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.f * kPi * float(i) / float(segments);
        const Vec3 n = t1 * std::cos(a) + t2 * std::sin(a);
        vertex(c + n * radius - ax * hl, n, {float(i) / float(segments), 0.f});
        vertex(c + n * radius + ax * hl, n, {float(i) / float(segments), 1.f});
    }
    // Column i holds its low end at 2i and its high end at 2i + 1, so this order walks round the
    // quad.
    for (std::uint32_t i = 0; i < std::uint32_t(segments); ++i)
        quadIndices(base + 2 * i, base + 2 * i + 2, base + 2 * i + 3, base + 2 * i + 1);
    if (caps)
        for (int side = -1; side <= 1; side += 2) {
            std::vector<Vec3> pts;
            for (int i = 0; i < segments; ++i) {
                const float a = 2.f * kPi * float(i) / float(segments);
                pts.push_back(c + ax * (hl * float(side)) + (t1 * std::cos(a) + t2 * std::sin(a)) * radius);
            }
            polygon(pts, ax * float(side));
        }
    return *this;
}

// Only the sign of `facing` matters, and zero counts as positive.
MeshBuilder& MeshBuilder::disc(Vec3 c, float radius, int axis, float facing, int segments) {
    segments = std::max(segments, 3);
    const Vec3 t1 = axisVector((axis + 1) % 3), t2 = axisVector((axis + 2) % 3);
    std::vector<Vec3> pts;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.f * kPi * float(i) / float(segments);
        pts.push_back(c + (t1 * std::cos(a) + t2 * std::sin(a)) * radius);
    }
    polygon(pts, axisVector(axis) * (facing < 0.f ? -1.f : 1.f));
    return *this;
}

MeshBuilder& MeshBuilder::cone(Vec3 base, float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const Vec3 tip = base + kUp * height;
    // A side normal rises by radius / height for each unit outwards: radius 1 and height 2 give
    // 0.5. The clamp avoids dividing by zero on a flat cone.
    const float slope = radius / std::max(height, 1e-4f);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.f * kPi * float(i) / float(segments), a1 = 2.f * kPi * float(i + 1) / float(segments);
        const float am = (a0 + a1) * 0.5f;
        auto rim = [&](float a) { return base + Vec3(std::cos(a), 0.f, std::sin(a)) * radius; };
        auto nrm = [&](float a) { return glm::normalize(Vec3(std::cos(a), slope, std::sin(a))); };
        // The tip is a new vertex for each segment, with the normal of the segment's middle angle,
        // as no single normal suits all sides. Argument order is unspecified in C++, so vertices
        // may be stored in another order, but each index still reaches its own corner.
        triangle(vertex(rim(a0), nrm(a0)), vertex(rim(a1), nrm(a1)), vertex(tip, nrm(am)));
    }
    std::vector<Vec3> pts;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.f * kPi * float(i) / float(segments);
        pts.push_back(base + Vec3(std::cos(a), 0.f, std::sin(a)) * radius);
    }
    polygon(pts, -kUp);
    return *this;
}

// Row middles lie between 0 and 1, so a band from 2 to 2 matches none and everything stays in the
// current slot.
MeshBuilder& MeshBuilder::sphere(Vec3 c, Vec3 radii, int segments) {
    return bandedSphere(c, radii, segments, 2.f, 2.f, slot_);
}

// Builds a latitude and longitude grid, then picks a slot for each whole row by its middle. With
// 12 segments there are 6 rows with middles 0.08, 0.25, 0.42, 0.58, 0.75 and 0.92, so a band from
// 0.3 to 0.6 takes the third and fourth. The caller's slot is restored at the end.
MeshBuilder& MeshBuilder::bandedSphere(Vec3 c, Vec3 radii, int segments, float from, float to, std::size_t bandSlot) {
    segments = std::max(segments, 4);
    const std::size_t ownSlot = slot_;
    const int rings = std::max(segments / 2, 2);
    const std::uint32_t base = std::uint32_t(vertices_.size());
    for (int j = 0; j <= rings; ++j) {
        const float phi = kPi * float(j) / float(rings);
        for (int i = 0; i <= segments; ++i) {
            const float th = 2.f * kPi * float(i) / float(segments);
            const Vec3 unit(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            // Dividing by the radii gives the true normal of a stretched sphere; the clamp covers
            // a radius of zero.
            const Vec3 n = glm::normalize(unit / glm::max(radii, Vec3(1e-4f)));
            vertex(c + unit * radii, n, {float(i) / float(segments), float(j) / float(rings)});
        }
    }
    const std::uint32_t w = std::uint32_t(segments + 1);
    for (std::uint32_t j = 0; j < std::uint32_t(rings); ++j) {
        const float mid = (float(j) + 0.5f) / float(rings);
        slot(mid >= from && mid <= to ? bandSlot : ownSlot);
        for (std::uint32_t i = 0; i < std::uint32_t(segments); ++i)
            quadIndices(base + j * w + i, base + j * w + i + 1, base + (j + 1) * w + i + 1, base + (j + 1) * w + i);
    }
    return slot(ownSlot);
}

MeshBuilder& MeshBuilder::wedge(Vec3 c, Vec3 size) {
    const Vec3 h = size * 0.5f;
    // extrude() centres its shape on X = 0, so only c.x goes into the placement; the profile
    // already holds y and z.
    pushPlacement(glm::translate(Mat4(1.f), Vec3(c.x, 0.f, 0.f)));
    // Side profile (z, y): back bottom, front bottom, back top.
    extrude({{c.z - h.z, c.y - h.y}, {c.z + h.z, c.y - h.y}, {c.z - h.z, c.y + h.y}}, h.x);
    return popPlacement();
}

// Builds walls along the profile and a cap on each side, with separate vertices so that the edges
// between them stay hard. Fewer than three points add nothing.
MeshBuilder& MeshBuilder::extrude(const std::vector<Vec2>& profile, float halfWidth, float topHalfWidth) {
    if (profile.size() < 3) return *this;
    float lo = profile[0].y, hi = profile[0].y;
    for (const Vec2& p : profile) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    // Change of half width per unit of height. Going from 1 to 0.6 over a height of 2 gives -0.2,
    // so halfway up the half width is 0.8. A negative top width or a flat profile keeps the sides
    // upright.
    const float lean = topHalfWidth < 0.f || hi - lo < 1e-6f ? 0.f : (topHalfWidth - halfWidth) / (hi - lo);
    auto widthAt = [&](float y) { return halfWidth + lean * (y - lo); };
    const std::size_t n = profile.size();
    // Side walls: one flat quad per profile edge.
    const bool ccw = signedArea(profile) > 0;  // in (z, y)
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = profile[i], b = profile[(i + 1) % n];
        const Vec3 l0(-widthAt(a.y), a.y, a.x), l1(-widthAt(b.y), b.y, b.x);
        const Vec3 r0(widthAt(a.y), a.y, a.x), r1(widthAt(b.y), b.y, b.x);
        const Vec2 e = b - a;
        // Outward normal of edge a->b in (z, y): right of the edge for a counter-clockwise outline.
        Vec2 out2 = ccw ? Vec2(e.y, -e.x) : Vec2(-e.y, e.x);
        // Repeated profile points make an edge without length, whose normal can't be normalised.
        if (glm::dot(out2, out2) < 1e-12f) continue;
        out2 = glm::normalize(out2);
        const Vec3 nrm(0.f, out2.y, out2.x);
        quadIndices(vertex(l0, nrm), vertex(r0, nrm), vertex(r1, nrm), vertex(l1, nrm));
    }
    // Caps: the profile at each side; leaning sides tilt them (x = +-w(y)).
    const auto tris = triangulatePolygon(profile);
    for (int side = -1; side <= 1; side += 2) {
        // Sides that narrow upwards have a negative lean, so their normals tip up. Both caps reuse
        // the same triangles, and triangle() turns each to match its normal.
        const Vec3 capNormal = glm::normalize(Vec3(float(side), -lean, 0.f));
        std::vector<std::uint32_t> ids;
        for (const Vec2& p : profile)
            ids.push_back(vertex({widthAt(p.y) * float(side), p.y, p.x}, capNormal, {p.x, p.y}));
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) triangle(ids[tris[i]], ids[tris[i + 1]], ids[tris[i + 2]]);
    }
    return *this;
}

MeshBuilder& MeshBuilder::quad(Vec3 c, Vec2 s) {
    const Vec2 h = s * 0.5f;
    quadIndices(vertex(c + Vec3(-h.x, 0, -h.y), kUp, {0, 0}), vertex(c + Vec3(h.x, 0, -h.y), kUp, {s.x, 0}),
                vertex(c + Vec3(h.x, 0, h.y), kUp, {s.x, s.y}), vertex(c + Vec3(-h.x, 0, h.y), kUp, {0, s.y}));
    return *this;
}

MeshBuilder& MeshBuilder::panel(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    const Vec3 n = glm::normalize(outward);
    quadIndices(vertex(a, n, {0, 0}), vertex(b, n, {1, 0}), vertex(c, n, {1, 1}), vertex(d, n, {0, 1}));
    return *this;
}

// Each segment has its own four vertices. With an inner radius of zero the two inner corners meet
// and triangle() drops the empty half.
MeshBuilder& MeshBuilder::ring(Vec3 c, float inner, float outer, int segments) {
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.f * kPi * float(i) / float(segments), a1 = 2.f * kPi * float(i + 1) / float(segments);
        const Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        quadIndices(vertex(c + d0 * inner, kUp), vertex(c + d0 * outer, kUp), vertex(c + d1 * outer, kUp),
                    vertex(c + d1 * inner, kUp));
    }
    return *this;
}

// Bypasses vertex() and triangle() to keep the source's UVs, colours and winding. The current slot
// is ignored, since submesh numbers decide where the indices go.
MeshBuilder& MeshBuilder::append(const Mesh& mesh) {
    const std::uint32_t base = std::uint32_t(vertices_.size());
    for (const Vertex& v : mesh.vertices) {
        Vertex w = v;
        w.position = Vec3(placement_ * Vec4(v.position, 1.f));
        const Vec3 n = normalMatrix_ * v.normal;
        w.normal = glm::dot(n, n) > 1e-12f ? glm::normalize(n) : kUp;
        w.color = v.color * color_;
        vertices_.push_back(w);
    }
    // A mirroring placement flips the winding.
    const bool flip = glm::determinant(glm::mat3(placement_)) < 0.f;
    auto copyRange = [&](std::size_t slot, std::uint32_t first, std::uint32_t count) {
        if (slot >= slots_.size()) slots_.resize(slot + 1);
        auto& list = slots_[slot];
        // Ranges that run past the index array are cut short, and a leftover of one or two indices
        // is dropped.
        const std::size_t end = std::min<std::size_t>(std::size_t(first) + count, mesh.indices.size());
        for (std::size_t i = first; i + 2 < end; i += 3) {
            list.push_back(base + mesh.indices[i]);
            list.push_back(base + mesh.indices[flip ? i + 2 : i + 1]);
            list.push_back(base + mesh.indices[flip ? i + 1 : i + 2]);
        }
    };
    if (mesh.submeshes.empty()) copyRange(0, 0, std::uint32_t(mesh.indices.size()));
    for (std::size_t s = 0; s < mesh.submeshes.size(); ++s)
        copyRange(s, mesh.submeshes[s].firstIndex, mesh.submeshes[s].indexCount);
    return *this;
}

// An empty slot still gets a submesh with a count of 0, so submesh numbers keep matching material
// slots. Lists of 36, 0 and 6 indices start at 0, 36 and 36.
Mesh MeshBuilder::buildMesh() const {
    Mesh mesh;
    mesh.name = name_;
    mesh.vertices = vertices_;
    for (const auto& list : slots_) {
        Submesh sub;
        sub.firstIndex = std::uint32_t(mesh.indices.size());
        sub.indexCount = std::uint32_t(list.size());
        mesh.indices.insert(mesh.indices.end(), list.begin(), list.end());
        mesh.submeshes.push_back(sub);
    }
    mesh.computeBounds();
    return mesh;
}

// The handle owns a separate copy, so shapes added to the builder later don't reach it.
MeshHandle MeshBuilder::build() const { return std::make_shared<const Mesh>(buildMesh()); }

MeshRenderer& addModel(Entity& entity, const Model& model) {
    return entity.addComponent<MeshRenderer>(model.mesh, model.materials);
}

}  // namespace platform
