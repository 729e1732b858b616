// The computer driver's step: caution, wander, steering, hold near the player.
#include "vehicle/CarAIBase.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Noise.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "vehicle/CarAIControl.h"
#include "vehicle/CarController.h"

using namespace platform;

namespace {
// Drives a computer car one physics step at a time. The step takes a desired speed from
// desiredSpeed, shifts the aim point sideways for wander or evasion, and turns both into one Move
// call. Collisions and triggers only change shared state, such as the avoidance timer and the two
// flags startDriving and m_Driving, which the next step reads. The car moves only when both flags
// are set and it has a target.
float inverseLerp(float a, float b, float v) { return a == b ? 0.f : std::clamp((v - a) / (b - a), 0.f, 1.f); }
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
float angleBetween(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    // A vector of almost no length has no direction, and dividing by it would fail, so the angle
    // counts as 0.
    if (la < 1e-6f || lb < 1e-6f) return 0.f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)));
}
float signOf(float v) { return v >= 0.f ? 1.f : -1.f; }
}  // namespace

void CarAIBase::onCreate() {
    m_CarController = getComponent<CarController>();
    m_Rigidbody = getComponent<RigidBody>();
    // Gives each car its own place in the noise, so cars do not wander in step.
    m_RandomPerlin = Random::uniform() * 100.f;
    startDriving = startsDriving();
}

void CarAIBase::SetTarget(Entity& target) {
    m_Target = &target;
    m_Driving = true;
}

// Blends from full speed to the cautious fraction as caution goes from 0 to 1. With the defaults,
// a target 25 units away gives caution 0.75 and about 29 percent of full speed.
float CarAIBase::desiredSpeed() const {
    CarController* car = m_CarController.get();
    if (!car) return 0.f;
    const float maxSpeed = car->MaxSpeed();
    if (m_BrakeCondition == BrakeCondition::NeverBrake || !m_Target) return maxSpeed;
    const Vec3 velocity = m_Rigidbody ? m_Rigidbody->velocity() : Vec3(0.f);
    // Below a tenth of full speed the velocity says little about heading, so the car's forward
    // axis is used.
    const Vec3 reference = glm::length(velocity) > maxSpeed * 0.1f ? velocity : transform().forward();
    const float spin =
        m_Rigidbody ? glm::length(m_Rigidbody->angularVelocity()) * m_CautiousAngularVelocityFactor : 0.f;
    float caution = 0.f;
    if (m_BrakeCondition == BrakeCondition::TargetDirectionDifference) {
        const float corner = angleBetween(m_Target->transform().forward(), reference);
        caution = inverseLerp(0.f, m_CautiousMaxAngle, std::max(spin, corner));
    } else {
        const Vec3 delta = m_Target->transform().position() - transform().position();
        const float near = inverseLerp(m_CautiousMaxDistance, 0.f, glm::length(delta));
        // The stronger reason wins. A spin of 1 becomes 30 by the default factor, and 30 of 50
        // degrees is caution 0.6.
        caution = std::max(inverseLerp(0.f, m_CautiousMaxAngle, spin), near);
    }
    return lerp(maxSpeed, maxSpeed * m_CautiousSpeedFactor, caution);
}

void CarAIBase::onPhysicsStep() {
    CarController* car = m_CarController.get();
    if (!startDriving || !car) return;
    if (!m_Target || !m_Driving) {
        // Called every step while holding, so the brakes stay on.
        car->Move(0.f, 0.f, -1.f, 1.f);
        return;
    }
    const float now = float(Time::now());
    float desired = desiredSpeed();
    Vec3 aim = m_Target->transform().position();
    const Vec3 targetRight = m_Target->transform().right();
    if (now < m_AvoidOtherCarTime) {
        desired *= m_AvoidOtherCarSlowdown;
        aim += targetRight * m_AvoidPathOffset;
    } else {
        aim += targetRight * (perlinNoise(now * m_LateralWanderSpeed, m_RandomPerlin) * 2.f - 1.f) *
               m_LateralWanderDistance;
    }
    const float speed = car->CurrentSpeed();
    // Braking is far sharper than accelerating by default: 1 against 0.04 per unit of speed
    // difference.
    const float sensitivity = desired < speed ? m_BrakeSensitivity : m_AccelSensitivity;
    float accel = std::clamp((desired - speed) * sensitivity, -1.f, 1.f);
    accel *= (1.f - m_AccelWanderAmount) + perlinNoise(now * m_AccelWanderSpeed, m_RandomPerlin) * m_AccelWanderAmount;

    const Vec3 localAim = transform().inverseTransformPoint(aim);
    const float angle = glm::degrees(std::atan2(localAim.x, localAim.z));
    // At the default 0.05, an aim 10 degrees to the side gives half steering and 20 degrees gives
    // full. A negative speed reverses the direction.
    const float steer = std::clamp(angle * m_SteerSensitivity, -1.f, 1.f) * signOf(speed);
    car->Move(steer, accel, accel, 0.f);

    if (m_StopWhenTargetReached && glm::length(localAim) < m_ReachTargetThreshold) m_Driving = false;

    // Runs after Move, so a player found nearby stops the car from the next step on.
    for (Collider* c : Physics::overlapSphere(transform().position(), m_AiCarThreshHold)) {
        Entity& other = c->entity();
        if (!other.compareTag(Tag_Player)) continue;
        const Vec3 p = other.transform().position();
        std::ostringstream line;
        line << other.tag() << " (" << p.x << ", " << p.y << ", " << p.z << ") " << other.name();
        log::info(line.str());
        m_Driving = false;
    }
}

// Contact with a car that has a CarAIControl starts one second of evasion, renewed while they
// touch. Speed is halved only if the other car is in front.
void CarAIBase::onCollisionStay(const Collision& collision) {
    logContact(collision);
    RigidBody* otherBody = collision.rigidbody;
    if (!otherBody || !otherBody->entity().getComponent<CarAIControl>()) return;
    m_AvoidOtherCarTime = float(Time::now()) + 1.f;
    const Vec3 toOther = otherBody->transform().position() - transform().position();
    m_AvoidOtherCarSlowdown = angleBetween(transform().forward(), toOther) < 90.f ? 0.5f : 1.f;
    const Vec3 local = transform().inverseTransformPoint(otherBody->transform().position());
    const float otherAngle = std::atan2(local.x, local.z);
    // Steers to the opposite side: another car on the right gives a negative offset, which moves
    // the aim left.
    m_AvoidPathOffset = -signOf(otherAngle) * m_LateralWanderDistance;
}

void CarAIBase::onTriggerEnter(Collider& other) {
    if (other.entity().compareTag(Tag_Player)) startDriving = true;
    if (other.entity().compareTag(Tag_Stop)) m_Driving = false;
}
