// Ground footprints of what a level holds: the solid things a car must keep clear of and the
// areas it must keep off (pavements). Used by the level builder for collider sizes and by the
// level checks; it knows nothing of the engine's physics.
#pragma once

#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "platform/core/Math.h"

namespace level {

// A rectangle on the ground: centre (x, z), half extents along its own right and forward axes.
struct GroundBox {
    platform::Vec2 centre{0.f};
    platform::Vec2 half{0.5f};  // x: across, y: along its heading
    float yaw = 0.f;
    std::string what;  // for messages: "parkedCars[3] (van)"
};

bool overlaps(const GroundBox& a, const GroundBox& b);
GroundBox grown(GroundBox box, float margin);

// Width and length of a car model, bumper to bumper, in metres.
platform::Vec2 carFootprint(const std::string& model);

GroundBox footprintOf(const LevelCar& car, const std::string& what);
GroundBox footprintOf(const LevelBox& box, const std::string& what);
GroundBox footprintOf(const LevelMarker& marker, const std::string& what);
GroundBox footprintOf(const LevelSurface& surface, const std::string& what);

// Whether a prop of this kind stops a car (kerbs and painted things do not).
bool isSolidProp(const std::string& kind);

// Everything solid in a level and its environment: parked cars, other vehicles, the computer
// cars where they stop (their targets), and solid props.
std::vector<GroundBox> solidObstacles(const LevelData& level, const EnvironmentData& environment);
// Areas a car should not drive onto (the city's pavements and the blocks behind them).
std::vector<GroundBox> keepOffAreas(const EnvironmentData& environment);

}  // namespace level
