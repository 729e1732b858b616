// Our own raycast wheel on a RigidBody: a spring-damper suspension along the body's up axis, a
// wheel with inertia driven by motor torque and held by brake torque, and a tyre whose grip
// comes from a friction curve. It must keep a parked car still, follow slow parking manoeuvres
// exactly and still slide when pushed past its grip. It adds no collision shape of its own.
//
// Tyre model. Each step the wheels of one body are solved together, as impulses on the body's
// predicted velocity (gravity and the forces already added included). Below the curve's
// extremum the tyre holds like static friction, up to extremumValue x load x stiffness; beyond
// it the available force falls along the curve towards asymptoteValue. Sideways, a rolling tyre
// is compliant like a real one (force in proportion to its slip, the curve's slope below the
// extremum) and a standing one rigid. Longitudinal and lateral grip share a friction ellipse,
// except that a tyre keeps at least 60 % of its sideways grip however hard it drives or brakes,
// so a car under full power or locked brakes still runs straight. A brake can stop its wheel and hold it, but never
// turn it the other way, so an effectively infinite brake torque simply locks the wheel.
//
// Slip definitions (reported in WheelHit; zero when the wheel is in the air):
//   v_long, v_lat: velocity of the contact point relative to the ground, along the wheel's
//                  forward and sideways (right) directions in the ground plane;
//   wheel speed:   w x radius, w the wheel's spin in rad/s (positive rolling forward);
//   forwardSlip  = (wheel speed - v_long) / max(|v_long|, |wheel speed|, 1 m/s)
//                  > 0 the wheel spins faster than the ground passes (drive wheelspin),
//                  < 0 it turns slower (braking; -1 is a locked wheel sliding forward);
//   sidewaysSlip = v_lat / max(|v_long|, 1 m/s)   (the tangent of the slip angle; > 0 sliding right).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Collider;
class RigidBody;
class PhysicsWorld;

// The suspension pushes with spring x compression + damper x compression speed, where the
// compression runs from 0 (fully extended) to suspensionDistance; it never pulls.
struct WheelSpring {
    float spring = 35000.f;  // N/m
    float damper = 4500.f;   // N s/m
};

// Friction coefficient as a function of |slip|: a rise to the extremum, a fall to the asymptote,
// flat beyond. `stiffness` scales the whole curve (1 = as given).
struct WheelFrictionCurve {
    float extremumSlip = 0.2f;
    float extremumValue = 1.f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.75f;
    float stiffness = 1.f;
    // The curve's coefficient at |slip|.
    float evaluate(float slip) const;
    // The most the tyre can give at |slip|: the extremum while sticking, the curve beyond it.
    float limit(float slip) const;
};

struct WheelHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};
    Vec3 forwardDir{0.f};
    Vec3 sidewaysDir{0.f};
    float force = 0.f;  // suspension force, N
    float forwardSlip = 0.f;
    float sidewaysSlip = 0.f;
    Collider* collider = nullptr;
};

class WheelCollider : public Component {
public:
    // Top of the suspension travel, in the entity's space: the wheel centre when fully
    // compressed. The wheel hangs up to suspensionDistance below it.
    Vec3 center{0.f};
    float radius = 0.34f;
    float mass = 20.f;  // kg, for the spin inertia (a solid disc)
    float suspensionDistance = 0.2f;
    WheelSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.25f, 1.f, 1.f, 0.7f, 1.f};
    // Rolling resistance as a fraction of the load, acting like a light brake.
    float rollingResistance = 0.012f;

    float motorTorque = 0.f;  // N m, positive drives forward
    float brakeTorque = 0.f;  // N m, >= 0
    float steerAngle = 0.f;   // degrees, positive steers right

    RigidBody* attachedRigidbody() const { return body_; }
    bool isGrounded() const { return grounded_; }
    // The ground contact, or false with a zeroed hit when in the air.
    bool getGroundHit(WheelHit& hit) const;
    const WheelHit& groundHit() const { return hit_; }
    // Pose of the visible wheel: suspension, steering and spin applied.
    void getWorldPose(Vec3& position, Quat& rotation) const;
    float rpm() const;
    float angularVelocity() const { return spin_; }  // rad/s
    // Current suspension compression, metres (0 fully extended).
    float compression() const { return compression_; }
    // Where the suspension ray starts (world).
    Vec3 mountPoint() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend struct WheelSolver;
    RigidBody* body_ = nullptr;
    bool grounded_ = false;
    WheelHit hit_;
    float spin_ = 0.f;      // rad/s
    float rotation_ = 0.f;  // degrees rolled, for the pose
    float compression_ = 0.f;
    float extension_ = 0.f;  // distance from the top of travel to the wheel centre
};

}  // namespace platform
