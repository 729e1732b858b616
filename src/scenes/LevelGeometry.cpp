// Footprints and the separating-axis test for rectangles on the ground.
#include "scenes/LevelGeometry.h"

#include <cmath>
#include <map>

#include "autopilot/Route.h"

namespace scenes {

using platform::Vec2;

namespace {

// Reduces cars, boxes, markers and surfaces to rotated rectangles on the ground and tests whether
// two of them overlap. The footprintOf overloads give each rectangle a centre, half extents, a yaw
// and a label; solidObstacles and keepOffAreas gather them from the level and environment data.
// Car sizes come from a fixed table, with a default for unknown models.
struct ModelSize {
    float width, length, height;
};

// Bumper-to-bumper sizes of the car models the level files may name.
const std::map<std::string, ModelSize>& modelSizes() {
    // Built on the first call and kept, so later lookups share one table.
    static const std::map<std::string, ModelSize> sizes = {
        {"bettles", {1.75f, 4.0f, 1.5f}},  {"mustank", {1.9f, 4.8f, 1.35f}}, {"pontiac", {1.85f, 4.7f, 1.4f}},
        {"police", {1.85f, 4.8f, 1.6f}},   {"lambo", {2.0f, 4.5f, 1.15f}},   {"hatchback", {1.75f, 4.0f, 1.5f}},
        {"saloon", {1.8f, 4.6f, 1.45f}},   {"van", {1.95f, 5.0f, 2.0f}},     {"taxi", {1.8f, 4.6f, 1.75f}},
        {"bus", {2.55f, 11.5f, 4.3f}},
    };
    return sizes;
}

void axes(const GroundBox& b, Vec2& right, Vec2& forward) {
    forward = autopilot::headingVector(b.yaw);
    // A quarter turn clockwise from forward: (0, 1) gives (1, 0).
    right = {forward.y, -forward.x};
}

// Half the box's extent projected on `axis`.
float radiusOn(const GroundBox& b, Vec2 axis) {
    Vec2 r, f;
    axes(b, r, f);
    // The absolute values pick the farthest corner whichever way the box points. Half extents (1,
    // 2) reach 2 along the box's own forward axis and about 2.12 at 45 degrees to it.
    return b.half.x * std::abs(glm::dot(r, axis)) + b.half.y * std::abs(glm::dot(f, axis));
}

}  // namespace

bool overlaps(const GroundBox& a, const GroundBox& b) {
    Vec2 ar, af, br, bf;
    axes(a, ar, af);
    axes(b, br, bf);
    const Vec2 d = b.centre - a.centre;
    // Opposite sides of a rectangle are parallel, so two directions per box are enough. A gap
    // along a single axis proves the boxes apart.
    for (Vec2 axis : {ar, af, br, bf})
        if (std::abs(glm::dot(d, axis)) > radiusOn(a, axis) + radiusOn(b, axis)) return false;
    // Only a distance strictly greater than the two reaches counts as a gap, so boxes that just
    // touch overlap: reaches of 1 and 1 with centres 2 apart.
    return true;
}

GroundBox grown(GroundBox box, float margin) {
    // The margin goes on every side: a 2 x 4 box grown by 0.5 becomes 3 x 5. The parameter is a
    // copy, so the caller's box is unchanged.
    box.half += Vec2(margin);
    return box;
}

Vec2 carFootprint(const std::string& model) {
    const auto it = modelSizes().find(model);
    // An unknown model gets a 1.9 x 4.8 footprint instead of an error.
    return it == modelSizes().end() ? Vec2(1.9f, 4.8f) : Vec2(it->second.width, it->second.length);
}

float carHeight(const std::string& model) {
    const auto it = modelSizes().find(model);
    return it == modelSizes().end() ? 1.5f : it->second.height;
}

GroundBox footprintOf(const LevelCar& car, const std::string& what) {
    // The table holds full sizes, hence the halving: a saloon of 1.8 x 4.6 gets (0.9, 2.3).
    return {autopilot::groundOf(car.position), carFootprint(car.model) * 0.5f, car.yaw, what + " (" + car.model + ")"};
}

GroundBox footprintOf(const LevelBox& box, const std::string& what) {
    // Only x and z are used; the height plays no part on the ground.
    return {autopilot::groundOf(box.position), Vec2(box.size.x, box.size.z) * 0.5f, box.yaw, what + " (" + box.kind + ")"};
}

GroundBox footprintOf(const LevelMarker& marker, const std::string& what) {
    return {autopilot::groundOf(marker.position), marker.size * 0.5f, marker.yaw, what};
}

GroundBox footprintOf(const LevelSurface& surface, const std::string& what) {
    return {autopilot::groundOf(surface.position), surface.size * 0.5f, surface.yaw, what + " (" + surface.kind + ")"};
}

// Every kind but "kerb" is solid, including kinds not known here.
bool isSolidProp(const std::string& kind) { return kind != "kerb"; }

// Labels carry the index in the source list, so skipped kerbs do not shift the numbers.
// Environment props also carry their file name, which tells them from the level's own.
std::vector<GroundBox> solidObstacles(const LevelData& level, const EnvironmentData& env) {
    std::vector<GroundBox> out;
    for (std::size_t i = 0; i < level.parkedCars.size(); ++i)
        out.push_back(footprintOf(level.parkedCars[i], "parkedCars[" + std::to_string(i) + "]"));
    for (std::size_t i = 0; i < level.vehicles.size(); ++i)
        out.push_back(footprintOf(level.vehicles[i], "vehicles[" + std::to_string(i) + "]"));
    for (std::size_t i = 0; i < level.computerCars.size(); ++i)
        out.push_back(footprintOf(level.computerCars[i].car, "computerCars[" + std::to_string(i) + "]"));
    for (std::size_t i = 0; i < level.props.size(); ++i)
        if (isSolidProp(level.props[i].kind)) out.push_back(footprintOf(level.props[i], "props[" + std::to_string(i) + "]"));
    for (std::size_t i = 0; i < env.props.size(); ++i)
        if (isSolidProp(env.props[i].kind))
            out.push_back(footprintOf(env.props[i], env.file + " props[" + std::to_string(i) + "]"));
    return out;
}

std::vector<GroundBox> keepOffAreas(const EnvironmentData& env) {
    std::vector<GroundBox> out;
    // Only surfaces of kind "pavement" are kept off; others are passed over.
    for (std::size_t i = 0; i < env.surfaces.size(); ++i)
        if (env.surfaces[i].kind == "pavement")
            out.push_back(footprintOf(env.surfaces[i], env.file + " surfaces[" + std::to_string(i) + "]"));
    return out;
}

}  // namespace scenes
