// The computer driver shared by the level cars (CarAIControl) and the front-end cars
// (CarAIControlSplash): once released it drives its own CarController towards a target with
// speed caution, lateral wander and evasive action, and holds when the player comes close.
// The two variants differ only in the hooks below. Drives nothing but its own car.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/physics/RigidBody.h"
#include "save/ObjectNames.h"

class CarController;

enum class BrakeCondition { NeverBrake = 0, TargetDirectionDifference = 1, TargetDistance = 2 };

class CarAIBase : public platform::Component {
public:
    float m_CautiousSpeedFactor = 0.05f;
    float m_CautiousMaxAngle = 50.f;
    float m_CautiousMaxDistance = 100.f;
    float m_CautiousAngularVelocityFactor = 30.f;
    float m_SteerSensitivity = 0.05f;
    float m_AccelSensitivity = 0.04f;
    float m_BrakeSensitivity = 1.f;
    float m_LateralWanderDistance = 3.f;
    float m_LateralWanderSpeed = 0.1f;
    float m_AccelWanderAmount = 0.1f;
    float m_AccelWanderSpeed = 0.1f;
    BrakeCondition m_BrakeCondition = BrakeCondition::TargetDistance;
    bool m_Driving = false;
    platform::Ref<platform::Entity> m_Target;
    bool m_StopWhenTargetReached = false;
    float m_ReachTargetThreshold = 2.f;
    float m_AiCarThreshHold = 10.f;
    float m_RandomPerlin = 0.f;
    platform::Ref<CarController> m_CarController;
    float m_AvoidOtherCarTime = 0.f;
    float m_AvoidOtherCarSlowdown = 0.f;
    float m_AvoidPathOffset = 0.f;
    platform::Ref<platform::RigidBody> m_Rigidbody;
    std::string Tag_Player = tags::kPlayer;
    std::string Tag_Stop = tags::kStopZone;
    bool startDriving = false;

    void onCreate() override;
    void onPhysicsStep() override;
    void onCollisionStay(const platform::Collision& collision) override;
    void onTriggerEnter(platform::Collider& other) override;

    void SetTarget(platform::Entity& target);
    // The desired speed (in the car's speed unit) this step, before evasive slow-down.
    float desiredSpeed() const;

protected:
    virtual bool startsDriving() const = 0;
    virtual void logContact(const platform::Collision&) {}
};
