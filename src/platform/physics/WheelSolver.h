// The joint tyre solve of one body's wheels, run by the world before each Bullet step.
// Internal to the physics folder.
#pragma once

namespace platform {

class RigidBody;
class PhysicsWorld;

struct WheelSolver {
    static void step(RigidBody& body, const PhysicsWorld& world, float dt);
};

}  // namespace platform
