// Footprints and the separating-axis test for rectangles on the ground.
#include "level/LevelGeometry.h"

#include <cmath>
#include <map>

#include "content/CarModels.h"
#include "level/Route.h"

namespace level {

using platform::Vec2;

namespace {

// Right is forward turned a quarter to the side: forward (0, 1) gives right (1, 0). overlaps() and
// radiusOn() both take their axes from here, so the two stay in step for a given yaw.
void axes(const GroundBox& b, Vec2& right, Vec2& forward) {
    forward = level::headingVector(b.yaw);
    right = {forward.y, -forward.x};
}

// Half the box's extent projected on `axis`.
float radiusOn(const GroundBox& b, Vec2 axis) {
    // For half extents (1, 2) at yaw 0 this gives 1 along the box's own right axis and about 0.71
    // * (1 + 2) = 2.12 along a diagonal.
    Vec2 r, f;
    axes(b, r, f);
    return b.half.x * std::abs(glm::dot(r, axis)) + b.half.y * std::abs(glm::dot(f, axis));
}

}  // namespace

bool overlaps(const GroundBox& a, const GroundBox& b) {
    Vec2 ar, af, br, bf;
    axes(a, ar, af);
    axes(b, br, bf);
    const Vec2 d = b.centre - a.centre;
    // Two rectangles are apart exactly when a gap shows along one of their four edge directions,
    // so the first gap settles it. The comparison is strict: two boxes of half width 1 with
    // centres 2 apart touch and count as overlapping.
    for (Vec2 axis : {ar, af, br, bf})
        if (std::abs(glm::dot(d, axis)) > radiusOn(a, axis) + radiusOn(b, axis)) return false;
    return true;
}

// Takes a copy, so the caller's box is unchanged. The margin goes on every side: 0.5 turns a width
// of 2 into 3.
GroundBox grown(GroundBox box, float margin) {
    box.half += Vec2(margin);
    return box;
}

Vec2 carFootprint(const std::string& model) {
    // The model's height is dropped, and its length along z becomes the footprint's y.
    const platform::Vec3 size = content::models::carModel(model).boundsSize;
    return {size.x, size.z};
}

GroundBox footprintOf(const LevelCar& car, const std::string& what) {
    return {level::groundOf(car.position), carFootprint(car.model) * 0.5f, car.yaw, what + " (" + car.model + ")"};
}

GroundBox footprintOf(const LevelBox& box, const std::string& what) {
    return {level::groundOf(box.position), Vec2(box.size.x, box.size.z) * 0.5f, box.yaw, what + " (" + box.kind + ")"};
}

GroundBox footprintOf(const LevelMarker& marker, const std::string& what) {
    return {level::groundOf(marker.position), marker.size * 0.5f, marker.yaw, what};
}

GroundBox footprintOf(const LevelSurface& surface, const std::string& what) {
    return {level::groundOf(surface.position), surface.size * 0.5f, surface.yaw, what + " (" + surface.kind + ")"};
}

bool isSolidProp(const std::string& kind) { return kind != "kerb"; }

std::vector<GroundBox> solidObstacles(const LevelData& level, const EnvironmentData& env) {
    std::vector<GroundBox> out;
    for (std::size_t i = 0; i < level.parkedCars.size(); ++i)
        out.push_back(footprintOf(level.parkedCars[i], "parkedCars[" + std::to_string(i) + "]"));
    for (std::size_t i = 0; i < level.vehicles.size(); ++i)
        out.push_back(footprintOf(level.vehicles[i], "vehicles[" + std::to_string(i) + "]"));
    // Computer cars leave where they wait once the player comes near; where they end up stays.
    for (std::size_t i = 0; i < level.computerCars.size(); ++i) {
        // A copy, so the level data keeps the waiting position while the footprint keeps the car's
        // own model.
        LevelCar parkedAtTarget = level.computerCars[i].car;
        parkedAtTarget.position = level.computerCars[i].target;
        parkedAtTarget.yaw = level.computerCars[i].targetYaw;
        out.push_back(footprintOf(parkedAtTarget, "computerCars[" + std::to_string(i) + "] at its target"));
    }
    // The index counts skipped kerbs too, so a message names the prop's place in the level's list.
    for (std::size_t i = 0; i < level.props.size(); ++i)
        if (isSolidProp(level.props[i].kind))
            out.push_back(footprintOf(level.props[i], "props[" + std::to_string(i) + "]"));
    for (std::size_t i = 0; i < env.props.size(); ++i)
        if (isSolidProp(env.props[i].kind))
            out.push_back(footprintOf(env.props[i], env.file + " props[" + std::to_string(i) + "]"));
    return out;
}

// The index counts all surfaces, not just pavements, so it matches the environment's list.
std::vector<GroundBox> keepOffAreas(const EnvironmentData& env) {
    std::vector<GroundBox> out;
    for (std::size_t i = 0; i < env.surfaces.size(); ++i)
        if (env.surfaces[i].kind == "pavement")
            out.push_back(footprintOf(env.surfaces[i], env.file + " surfaces[" + std::to_string(i) + "]"));
    return out;
}

}  // namespace level
