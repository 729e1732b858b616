// The per-step driving rules. Inputs are clamped here, so callers may pass anything.
#include "vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "vehicle/WheelEffects.h"

using namespace platform;

namespace {
float inverseLerp(float a, float b, float v) { return a == b ? 0.f : std::clamp((v - a) / (b - a), 0.f, 1.f); }
float ulerp(float a, float b, float v) { return (1.f - v) * a + v * b; }
float curveFactor(float x) { return 1.f - (1.f - x) * (1.f - x); }
// In degrees. A vector of almost no length gives 0, which reads as "same direction", so callers
// must rule out standstill themselves. The clamp keeps rounding from pushing acos outside its
// domain.
float angleBetween(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0.f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)));
}
}  // namespace

void CarController::onStart() {
    WheelCollider* w0 = wheel(0);
    // The centre of mass goes to the body the wheels are attached to, with the car's own body as
    // the fallback.
    RigidBody* body = w0 && w0->attachedRigidbody() ? w0->attachedRigidbody() : getComponent<RigidBody>();
    if (body) body->setCenterOfMass(m_CentreOfMassOffset);
    m_MaxHandbrakeTorque = std::numeric_limits<float>::max();
    m_Rigidbody = getComponent<RigidBody>();
    // Traction control of 0 starts with full torque. A value of 1 starts with none, and
    // AdjustTorque then builds it up step by step.
    m_CurrentTorque = m_FullTorqueOverAllWheels - m_TractionControl * m_FullTorqueOverAllWheels;
}

// Always in mph, whatever m_SpeedType says; the 5 mph pedal rule relies on that.
float CarController::CurrentSpeed() const {
    return m_Rigidbody ? glm::length(m_Rigidbody->velocity()) * kMphPerMetrePerSecond : 0.f;
}

void CarController::Move(float steering, float accel, float footbrake, float handbrake) {
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheel(i);
        Entity* mesh = m_WheelMeshes[std::size_t(i)].get();
        if (!w || !mesh) continue;
        Vec3 p;
        Quat q;
        w->getWorldPose(p, q);
        mesh->transform().setPosition(p);
        mesh->transform().setRotation(q);
    }

    steering = std::clamp(steering, -1.f, 1.f);
    accelInput_ = accel = std::clamp(accel, 0.f, 1.f);
    // The foot brake arrives as a negative number: -0.6 becomes 0.6, and anything positive becomes
    // 0.
    brakeInput_ = footbrake = -1.f * std::clamp(footbrake, -1.f, 0.f);
    handbrake = std::clamp(handbrake, 0.f, 1.f);

    m_SteerAngle = steering * m_MaximumSteerAngle;
    for (int i = 0; i < 2; ++i)
        if (WheelCollider* w = wheel(i)) w->steerAngle = m_SteerAngle;

    // The order matters. ApplyDrive writes the brake torques first, so that the handbrake can
    // override them and knows from footBrakeSet whether a release may clear them. TractionControl
    // runs last, so its torque takes effect in the next step.
    SteerHelper();
    const bool footBrakeSet = ApplyDrive(accel, footbrake);
    CapSpeed();
    ApplyHandbrake(handbrake, footBrakeSet);
    EngineBraking(accel, footbrake);

    CalculateRevs();
    GearChanging();
    AddDownForce();
    CheckForWheelSpin();
    TractionControl();
}

// Turns the velocity by a share of the heading change since the last step, so the car travels more
// where it points. With m_SteerHelper at 0.5, a 2 degree turn rotates the velocity by 1 degree.
// The early return leaves m_OldRotation as it was, so the first step back on the ground compares
// with the heading from before.
void CarController::SteerHelper() {
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheel(i);
        if (!w) continue;
        WheelHit hit;
        w->getGroundHit(hit);
        if (hit.normal == Vec3(0.f)) return;  // a wheel in the air: no help this step
    }
    const float heading = transform().eulerAngles().y;
    // Larger jumps are skipped, which also covers the wrap from 359 to 1 degree: it reads as 358
    // and would swing the velocity wildly.
    if (std::fabs(m_OldRotation - heading) < 10.f && m_Rigidbody) {
        const float turn = (heading - m_OldRotation) * m_SteerHelper;
        const Quat q = glm::angleAxis(glm::radians(turn), kUp);
        m_Rigidbody->setVelocity(q * m_Rigidbody->velocity());
    }
    m_OldRotation = heading;
}

// The brake button: all four wheels braked firmly, the rear ones locked as a handbrake does. It
// lasts as long as its input: a lock that outlived it would strand a rear-driven car at a
// standstill, where nothing else releases its rear wheels.
void CarController::ApplyHandbrake(float handbrake, bool footBrakeSet) {
    if (handbrake > 0.f) {
        for (int i = 0; i < 4; ++i)
            if (WheelCollider* w = wheel(i))
                w->brakeTorque = handbrake * (i < 2 ? m_BrakeTorque : m_MaxHandbrakeTorque);
        handbrakeHeld_ = true;
        return;
    }
    // Brake torques are cleared once, on the step of release; on later steps they are left to
    // ApplyDrive.
    if (!handbrakeHeld_) return;
    handbrakeHeld_ = false;
    if (footBrakeSet) return;  // the foot brake has set every wheel's torque this step
    for (int i = 0; i < 4; ++i)
        if (WheelCollider* w = wheel(i)) w->brakeTorque = 0.f;
}

// Off the pedals the car slows like an automatic in gear, down to a stop but never backwards.
void CarController::EngineBraking(float accel, float footbrake) {
    if (!m_Rigidbody || m_EngineBraking <= 0.f || accel >= kCoastingThrottle || footbrake > 0.f) return;
    bool grounded = false;
    for (int i = 0; i < 4; ++i)
        if (WheelCollider* w = wheel(i); w && w->isGrounded()) grounded = true;
    if (!grounded) return;
    const Vec3 forward = transform().forward();
    // Only the motion along the car's nose is slowed; sideways sliding is left to the tyres.
    const float along = glm::dot(m_Rigidbody->velocity(), forward);
    const float dt = Time::fixedDelta();
    // Fades out as the accelerator goes down: full with no throttle, half at half of
    // kCoastingThrottle, none from there on.
    const float share = 1.f - accel / kCoastingThrottle;
    // Capping the change at the present speed is what stops the car without pushing it the other
    // way.
    const float dv = std::min(std::fabs(along), m_EngineBraking * share * dt);
    // The force that yields dv in one step: 1000 kg losing 0.04 m/s in 0.02 s takes 2000 N.
    m_Rigidbody->addForce(-std::copysign(1.f, along) * forward * (m_Rigidbody->mass() * dv / dt));
}

// Sets motor and brake torques from the two pedals. Returns true when the car is rolling fast
// enough for pedals to act as brakes; in that case every wheel's brake torque has been written
// this step, and ApplyHandbrake must not clear it.
bool CarController::ApplyDrive(float accel, float footbrake) {
    // Undriven wheels carry no torque: a reverse torque left on them would pull against the drive.
    for (int i = 0; i < 4; ++i)
        if (WheelCollider* w = wheel(i)) w->motorTorque = 0.f;
    switch (m_CarDriveType) {
        case CarDriveType::FourWheelDrive:
            for (int i = 0; i < 4; ++i)
                if (WheelCollider* w = wheel(i)) w->motorTorque = accel * (m_CurrentTorque / 4.f);
            break;
        case CarDriveType::FrontWheelDrive:
            for (int i = 0; i < 2; ++i)
                if (WheelCollider* w = wheel(i)) w->motorTorque = accel * (m_CurrentTorque / 2.f);
            break;
        case CarDriveType::RearWheelDrive:
            for (int i = 2; i < 4; ++i)
                if (WheelCollider* w = wheel(i)) w->motorTorque = accel * (m_CurrentTorque / 2.f);
            break;
    }
    // Either pedal against the motion brakes all four wheels above 5 mph and drives the other
    // way below it: the accelerator stops a reversing car as the reverse pedal stops a forward one.
    const Vec3 velocity = m_Rigidbody ? m_Rigidbody->velocity() : Vec3(0.f);
    // Without this gate a standing car would count as rolling both ways, since angleBetween gives
    // 0 for a zero velocity.
    const bool fast = CurrentSpeed() > kPedalBrakesAboveMph;
    const bool rollingForward = fast && angleBetween(transform().forward(), velocity) < 50.f;
    const bool rollingBackward = fast && angleBetween(-transform().forward(), velocity) < 50.f;
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheel(i);
        if (!w) continue;
        if (rollingForward) {
            // Also releases the brakes when the pedal is up, as footbrake is then 0.
            w->brakeTorque = m_BrakeTorque * footbrake;
        } else if (rollingBackward && accel > 0.f) {
            w->brakeTorque = m_BrakeTorque * accel;
            // Cancels the drive torque set in the switch above, so the engine does not work
            // against the brakes.
            w->motorTorque = 0.f;
        } else if (footbrake > 0.f) {
            w->brakeTorque = 0.f;
            // Reverse drives all four wheels, whatever the drive type, and replaces any forward
            // torque.
            w->motorTorque = -m_ReverseTorque * footbrake;
        } else if (accel > 0.f || rollingBackward) {
            w->brakeTorque = 0.f;  // driving away, or rolling back off the pedals: no brake left on
        }
    }
    return rollingForward || rollingBackward;
}

void CarController::CapSpeed() {
    if (!m_Rigidbody) return;
    const Vec3 v = m_Rigidbody->velocity();
    const float speed = glm::length(v);
    float unitsPerMetrePerSecond = 0.f;
    if (m_SpeedType == SpeedType::MPH)
        unitsPerMetrePerSecond = kMphPerMetrePerSecond;
    else if (m_SpeedType == SpeedType::KPH)
        unitsPerMetrePerSecond = kKphPerMetrePerSecond;
    else
        return;
    // Scales the whole velocity, so the direction is kept. With a top speed of 0 or more, the
    // comparison also rules out dividing by a zero speed.
    if (speed * unitsPerMetrePerSecond > m_Topspeed)
        m_Rigidbody->setVelocity(v / speed * (m_Topspeed / unitsPerMetrePerSecond));
}

// Places the speed within the current gear's band and maps it to revs. With five gears, gear 2
// spans 0.4 to 0.6 of the top speed, so 0.5 gives a target of 0.5. This runs before GearChanging
// and so uses the gear of the previous step.
void CarController::CalculateRevs() {
    const float f = std::fabs(CurrentSpeed() / MaxSpeed());
    const float w = 1.f / float(NoOfGears);
    const float target = inverseLerp(w * float(m_GearNum), w * float(m_GearNum + 1), f);
    // Eases towards the target, so a gear change does not make the revs jump: a 0.02 s step covers
    // a tenth of the gap.
    m_GearFactor =
        std::clamp(m_GearFactor + (target - m_GearFactor) * std::clamp(Time::fixedDelta() * 5.f, 0.f, 1.f), 0.f, 1.f);
    const float g = float(m_GearNum) / float(NoOfGears);
    // Higher gears work in a higher rev range. For gear 2 of 5 and a boundary of 0.5, low is 0.32
    // and high is 0.7, so a factor of 0.5 gives 0.51.
    const float low = ulerp(0.f, m_RevRangeBoundary, curveFactor(g));
    const float high = ulerp(m_RevRangeBoundary, 1.f, g);
    revs_ = ulerp(low, high, m_GearFactor);
}

void CarController::GearChanging() {
    const float f = std::fabs(CurrentSpeed() / MaxSpeed());
    const float w = 1.f / float(NoOfGears);
    const float up = w * float(m_GearNum + 1);
    const float down = w * float(m_GearNum);
    // Both limits come from the gear at entry, so at most one change happens per step. Gears count
    // from 0 to NoOfGears - 1.
    if (m_GearNum > 0 && f < down) --m_GearNum;
    if (f > up && m_GearNum < NoOfGears - 1) ++m_GearNum;
}

void CarController::AddDownForce() {
    WheelCollider* w0 = wheel(0);
    RigidBody* body = w0 ? w0->attachedRigidbody() : nullptr;
    if (!body) return;
    // Grows in line with speed and presses along the car's own down axis, not the world's.
    body->addForce(-transform().up() * m_Downforce * glm::length(body->velocity()));
}

bool CarController::AnySkidSoundPlaying() const {
    for (const auto& fx : m_WheelEffects)
        if (fx && fx->PlayingAudio()) return true;
    return false;
}

void CarController::CheckForWheelSpin() {
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = wheel(i);
        WheelEffects* fx = m_WheelEffects[std::size_t(i)].get();
        if (!w || !fx) continue;
        WheelHit hit;
        w->getGroundHit(hit);
        // Absolute values, so a locked wheel counts as well as a spinning one.
        if (std::fabs(hit.forwardSlip) >= m_SlipLimit || std::fabs(hit.sidewaysSlip) >= m_SlipLimit) {
            fx->EmitTyreSmoke();
            // One skid sound at a time for the whole car. When the sounding wheel grips again its
            // sound stops, and another slipping wheel can take over.
            if (!AnySkidSoundPlaying()) fx->PlayAudio();
            continue;
        }
        if (fx->PlayingAudio()) fx->StopAudio();
        fx->EndSkidTrail();
    }
}

// Every driven wheel adjusts the same m_CurrentTorque, so four-wheel drive makes up to four
// adjustments per step and the other types two.
void CarController::TractionControl() {
    auto adjust = [&](int i) {
        if (WheelCollider* w = wheel(i)) {
            WheelHit hit;
            w->getGroundHit(hit);
            AdjustTorque(hit.forwardSlip);
        }
    };
    switch (m_CarDriveType) {
        case CarDriveType::FourWheelDrive:
            for (int i = 0; i < 4; ++i) adjust(i);
            break;
        case CarDriveType::RearWheelDrive:
            adjust(2);
            adjust(3);
            break;
        case CarDriveType::FrontWheelDrive:
            adjust(0);
            adjust(1);
            break;
    }
}

void CarController::AdjustTorque(float forwardSlip) {
    // Signed on purpose of the comparison: only positive slip at the limit cuts torque. The torque
    // can fall below zero by less than one cut, after which the other branch raises it: with
    // m_TractionControl at 1, 4 becomes -6 and then 4 again.
    if (forwardSlip >= m_SlipLimit && m_CurrentTorque >= 0.f) {
        m_CurrentTorque -= 10.f * m_TractionControl;
    } else {
        m_CurrentTorque += 10.f * m_TractionControl;
        if (m_CurrentTorque > m_FullTorqueOverAllWheels) m_CurrentTorque = m_FullTorqueOverAllWheels;
    }
}
