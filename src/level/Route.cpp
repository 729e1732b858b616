// Route legs and polyline arithmetic. Degenerate inputs (empty or repeated points) give
// well-defined answers, never NaN.
#include "level/Route.h"

#include <algorithm>
#include <cmath>

namespace level {

using platform::Vec2;
using platform::Vec3;

// A new leg opens whenever the reverse flag changes, and it begins with the last point reached so
// that neighbouring legs join. From start S, forward A and B followed by reverse C give {S, A, B}
// and {B, C}. A route without points gives no legs.
std::vector<Leg> Route::legs(Vec2 start) const {
    std::vector<Leg> out;
    Vec2 from = start;
    for (const Waypoint& w : points) {
        if (out.empty() || out.back().reverse != w.reverse) {
            out.push_back(Leg{w.reverse, {from}});
        }
        out.back().points.push_back(w.at);
        from = w.at;
    }
    return out;
}

Vec2 groundOf(const Vec3& p) { return {p.x, p.z}; }

Vec2 headingVector(float yawDegrees) {
    const float r = glm::radians(yawDegrees);
    return {std::sin(r), std::cos(r)};
}

// The x component goes first into atan2, which makes this the inverse of headingVector: (0, 1)
// gives 0 and (1, 0) gives 90. Results lie between -180 and 180.
float yawOf(Vec2 d) { return glm::degrees(std::atan2(d.x, d.y)); }

float polylineLength(const std::vector<Vec2>& pts) {
    float total = 0.f;
    for (std::size_t i = 1; i < pts.size(); ++i) total += glm::length(pts[i] - pts[i - 1]);
    return total;
}

// For the line (0,0) to (10,0) and p = (4,3), t is 0.4 and the result 4; with from = 6, t0 raises
// it to 6. On equal distances the earlier stretch wins, because only a strictly smaller d2
// replaces the best.
float projectOnPolyline(const std::vector<Vec2>& pts, Vec2 p, float from, float to) {
    if (pts.size() < 2) return 0.f;
    // bestS starts at the lower bound, so a range that lies wholly past the end returns `from`
    // itself.
    float best = std::numeric_limits<float>::max(), bestS = std::max(0.f, from), s = 0.f;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const Vec2 a = pts[i - 1], ab = pts[i] - a;
        const float len2 = glm::dot(ab, ab);
        const float segLen = std::sqrt(len2);
        // Near-zero segments are skipped here because the divisions by segLen and len2 below need
        // a real length.
        if (s + segLen < from || s > to || len2 < 1e-12f) {
            s += segLen;
            continue;
        }
        // Only the part of the segment inside [from, to] counts.
        const float t0 = std::clamp((from - s) / segLen, 0.f, 1.f), t1 = std::clamp((to - s) / segLen, 0.f, 1.f);
        const float t = std::clamp(glm::dot(p - a, ab) / len2, t0, t1);
        const Vec2 q = a + ab * t;
        const float d2 = glm::dot(p - q, p - q);
        if (d2 < best) {
            best = d2;
            bestS = s + t * segLen;
        }
        s += segLen;
    }
    return bestS;
}

namespace {

// The segment at distance s: index of its end point and the distance at its start.
std::size_t segmentAt(const std::vector<Vec2>& pts, float s, float& segStart) {
    segStart = 0.f;
    std::size_t last = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const float len = glm::length(pts[i] - pts[i - 1]);
        // Repeated points are passed over, so the returned index always names a segment that the
        // callers can normalize.
        if (len < 1e-6f) continue;
        last = i;
        if (s <= segStart + len) return i;
        segStart += len;
    }
    // Past the end, segStart holds the whole length, so the last real segment is taken off again.
    // On (0,0) to (10,0) with s = 12 it goes from 10 back to 0, and pointAlong returns (12,0).
    if (last != 0) segStart -= glm::length(pts[last] - pts[last - 1]);
    return last;
}

}  // namespace

Vec2 directionAlong(const std::vector<Vec2>& pts, float s) {
    float segStart = 0.f;
    const std::size_t i = segmentAt(pts, s, segStart);
    // Index 0 means no segment has a usable length; +Z, the direction of yaw 0, stands in.
    if (i == 0) return {0.f, 1.f};
    return glm::normalize(pts[i] - pts[i - 1]);
}

Vec2 pointAlong(const std::vector<Vec2>& pts, float s) {
    if (pts.empty()) return Vec2{0.f};
    float segStart = 0.f;
    const std::size_t i = segmentAt(pts, s, segStart);
    if (i == 0) return pts.front();
    const Vec2 d = glm::normalize(pts[i] - pts[i - 1]);
    // The clamp keeps a negative s at the first point instead of running backwards off the line.
    return pts[i - 1] + d * std::max(0.f, s - segStart);
}

}  // namespace level
