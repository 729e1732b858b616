// Keeps a camera out of solid scenery: a ray from the car to where the camera wants to be, and
// the camera pulled in along it in front of the first wall, tree or house it meets. A wider ring
// of rays sees an obstacle coming and eases the camera in before the wall is reached, and it
// eases back out once the way is clear, so a corner swinging past does not make it jump.
#pragma once

#include "platform/core/Math.h"

namespace platform {
class RigidBody;
}

class CameraClearance {
public:
    // Where the camera may stand on its way from `pivot` (a point on the car) to `wanted`;
    // `car` is the followed car's own body, which never blocks. `dt` in seconds.
    platform::Vec3 place(const platform::Vec3& pivot, const platform::Vec3& wanted, const platform::RigidBody* car,
                         float dt);

private:
    float reach_ = -1.f;  // metres from the pivot the camera stands at; below 0 before the first frame
};
