// Debug lines that physics fills (trigger boxes, wheel rays, contact points) and the renderer
// draws behind a key. Physics only calls line(); it never knows who draws.
#pragma once

#include "platform/core/Math.h"

namespace platform {

class DebugDraw {
public:
    virtual ~DebugDraw() = default;
    virtual void line(const Vec3& from, const Vec3& to, const Color& color) = 0;
};

}  // namespace platform
