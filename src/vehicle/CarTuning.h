// The tuning table of every car model: body, geometry, suspension, tyres and the driving
// model's settings. Player cars by index (0 Bettles, 1 Mustank, 2 Pontiac, 3 Police, 4 Lambo),
// every model by its level-file name. Numbers live here and nowhere else, but for the wheel
// layout, which the looks share (content/CarDimensions.h).
#pragma once

#include <span>
#include <string_view>

#include "content/CarDimensions.h"
#include "platform/core/Math.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/CarController.h"

struct CarTuning {
    const char* name;         // level-file model name ("bettles", "bus", ...)
    const char* displayName;  // "Bettles", "Mustank", ...

    // Body. The car's origin is on the ground under its centre, nose towards +Z.
    float mass;  // kg
    float drag;  // per second, see RigidBody
    float angularDrag;
    platform::Vec3 centreOfMass;  // car space
    platform::Vec3 bodySize;      // lower body box (width, height, length)
    float bodyClearance;          // bottom of the body box above the ground
    platform::Vec3 cabinSize;     // cabin box on top of the body
    float cabinOffsetZ;           // cabin centre along the car

    // Wheels. Where they sit and their size are the dimensions table's, shared with the looks.
    const content::WheelLayout& wheels() const { return content::wheelLayout(name); }
    float wheelMass;
    float suspensionDistance;
    float dampingRatio;  // of the suspension, 1 = critical
    platform::WheelFrictionCurve forwardFriction;
    platform::WheelFrictionCurve sidewaysFriction;

    // Driving model.
    CarDriveType driveType;
    float maximumSteerAngle;  // degrees
    float steerHelper;
    float tractionControl;
    float fullTorqueOverAllWheels;  // N m
    float reverseTorque;            // N m per wheel
    float brakeTorque;              // N m per wheel
    float slipLimit;
    float topSpeed;
    SpeedType speedType;
    float downforce;
    // Off the pedals, m/s^2: an automatic's engine braking, so a tapped car creeps and stops.
    float engineBraking = 1.5f;

    // Suspension spring that lets a wheel carrying a quarter of the car sag to mid travel.
    float springRate() const;
    float damperRate() const;
};

inline constexpr int kPlayerCarCount = 5;

std::span<const CarTuning> allCarTunings();
// Index 0..4; out-of-range indices clamp.
const CarTuning& playerCarTuning(int index);
// By level-file name; null when unknown.
const CarTuning* findCarTuning(std::string_view name);
