// The driving model of every drivable car: turns four normalised inputs per physics step into
// steer angles, motor and brake torques on four wheel colliders, with a steering helper,
// traction control, a top-speed cap, downforce, five automatic gears (revs for the engine
// sound) and per-wheel smoke, trails and skid sound. The simulation itself is the engine's.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

class WheelEffects;

enum class CarDriveType { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };
enum class SpeedType { MPH = 0, KPH = 1 };

class CarController : public platform::Component {
public:
    static constexpr float kMphPerMetrePerSecond = 2.23693629f;
    static constexpr float kKphPerMetrePerSecond = 3.6f;

    // Wheel order: 0 and 1 front (steered), 2 and 3 rear (handbrake).
    CarDriveType m_CarDriveType = CarDriveType::FourWheelDrive;
    std::array<platform::Ref<platform::WheelCollider>, 4> m_WheelColliders{};
    std::array<platform::Ref<platform::Entity>, 4> m_WheelMeshes{};
    std::array<platform::Ref<WheelEffects>, 4> m_WheelEffects{};
    platform::Vec3 m_CentreOfMassOffset{0.f};
    float m_MaximumSteerAngle = 30.f;
    float m_SteerHelper = 0.5f;
    float m_TractionControl = 0.5f;
    float m_FullTorqueOverAllWheels = 1500.f;
    float m_ReverseTorque = 250.f;
    float m_MaxHandbrakeTorque = 1e8f;
    float m_Downforce = 100.f;
    SpeedType m_SpeedType = SpeedType::MPH;
    float m_Topspeed = 200.f;
    static inline int NoOfGears = 5;
    float m_RevRangeBoundary = 1.f;
    float m_SlipLimit = 0.35f;
    float m_BrakeTorque = 1000.f;
    // Deceleration, m/s^2, while neither pedal is pressed (0: the car rolls on).
    float m_EngineBraking = 0.f;
    // A pedal against the motion brakes above this speed and drives the other way below it.
    static constexpr float kPedalBrakesAboveMph = 5.f;
    // Below this accelerator the engine brakes, fully at 0: a fading throttle blends into it.
    static constexpr float kCoastingThrottle = 0.1f;

    void onStart() override;

    void Move(float steering, float accel, float footbrake, float handbrake);

    float CurrentSteerAngle() const { return m_SteerAngle; }
    // Miles per hour, whatever the speed unit.
    float CurrentSpeed() const;
    float MaxSpeed() const { return m_Topspeed; }
    float Revs() const { return revs_; }
    float AccelInput() const { return accelInput_; }
    float BrakeInput() const { return brakeInput_; }
    int GearNum() const { return m_GearNum; }
    float GearFactor() const { return m_GearFactor; }
    float CurrentTorque() const { return m_CurrentTorque; }

private:
    void SteerHelper();
    // True when a pedal against the motion set every wheel's brake torque (above 5 mph).
    bool ApplyDrive(float accel, float footbrake);
    void ApplyHandbrake(float handbrake, bool footBrakeSet);
    void EngineBraking(float accel, float footbrake);
    void CapSpeed();
    void CalculateRevs();
    void GearChanging();
    void AddDownForce();
    void CheckForWheelSpin();
    void TractionControl();
    void AdjustTorque(float forwardSlip);
    bool AnySkidSoundPlaying() const;
    platform::WheelCollider* wheel(int i) const { return m_WheelColliders[std::size_t(i)].get(); }

    float m_SteerAngle = 0.f;
    int m_GearNum = 0;
    float m_GearFactor = 0.f;
    float m_OldRotation = 0.f;
    float m_CurrentTorque = 0.f;
    platform::Ref<platform::RigidBody> m_Rigidbody;
    float revs_ = 0.f;
    float accelInput_ = 0.f;
    float brakeInput_ = 0.f;
    bool handbrakeHeld_ = false;
};
