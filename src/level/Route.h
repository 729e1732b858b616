// The path a level's autopilot drives: ground points (x, z) in metres, each reached forward or in
// reverse. Pure geometry: no engine objects, so level checks and tests can use it alone.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace level {

struct Waypoint {
    platform::Vec2 at{0.f};  // world x, z
    bool reverse = false;    // this point is reached backing up
};

// A run of waypoints driven in one direction, ending in a stop (a change of direction or the end).
struct Leg {
    bool reverse = false;
    std::vector<platform::Vec2> points;  // starts where the previous leg ended (or at the start)
};

struct Route {
    std::vector<Waypoint> points;

    // Splits the route into legs, the first one starting at `start`.
    std::vector<Leg> legs(platform::Vec2 start) const;
};

// Ground position and heading of a world pose (yaw in degrees, 0 looks along +Z, 90 along +X).
platform::Vec2 groundOf(const platform::Vec3& p);
platform::Vec2 headingVector(float yawDegrees);
float yawOf(platform::Vec2 direction);

// Polyline helpers.
float polylineLength(const std::vector<platform::Vec2>& points);
// The point nearest `p` on the polyline, as a distance along it, searching only the stretch
// between `from` and `to` metres (so a path that doubles back is not cut short).
float projectOnPolyline(const std::vector<platform::Vec2>& points, platform::Vec2 p, float from = 0.f, float to = 1e9f);
// The point `s` metres along the polyline; past the end it carries on along the last segment.
platform::Vec2 pointAlong(const std::vector<platform::Vec2>& points, float s);
// Direction of the segment at `s` (unit length).
platform::Vec2 directionAlong(const std::vector<platform::Vec2>& points, float s);

}  // namespace level
