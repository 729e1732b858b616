// The car table. Player cars: sizes match their meshes; torques give 0-50 km/h in about 2.5-5 s
// (traffic 5-6 s); brakes, a little above what the tyres hold at rest, stop from 50 km/h in
// about 11-12 m with the reverse pedal and from 10 km/h within 1.5 m; steer angles give a
// turning radius of 4.5-5 m at the car's centre (a turning circle of about 11 m).
// tools/car_figures prints the measured figures.
#include "vehicle/CarTuning.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
using platform::Vec3;
using platform::WheelFrictionCurve;

constexpr float kGravity = 9.81f;
// Road tyres: grip peaks at a little slip and falls off when sliding.
constexpr WheelFrictionCurve kForward{0.2f, 1.05f, 0.8f, 0.8f, 1.f};
constexpr WheelFrictionCurve kSideways{0.25f, 1.05f, 1.f, 0.75f, 1.f};
constexpr WheelFrictionCurve kSportForward{0.2f, 1.15f, 0.8f, 0.85f, 1.f};
constexpr WheelFrictionCurve kSportSideways{0.25f, 1.15f, 1.f, 0.8f, 1.f};

// clang-format off
const std::array<CarTuning, 10> kCars{{
    // name, display, mass, drag, angDrag, com, body, clearance, cabin, cabinZ,
    // wheelMass, travel, damping, fwd, side,
    // drive, steer, helper, traction, torque, reverse, brake, slip, top, unit, downforce
    {"bettles", "Bettles", 900.f, 0.03f, 0.5f, {0.f, 0.42f, -0.1f}, {1.55f, 0.6f, 4.0f}, 0.3f, {1.35f, 0.5f, 2.0f}, -0.2f,
     18.f, 0.2f, 0.6f, kForward, kSideways,
     CarDriveType::RearWheelDrive, 32.f, 0.5f, 0.3f, 950.f, 170.f, 880.f, 0.35f, 80.f, SpeedType::MPH, 60.f},
    {"mustank", "Mustank", 1500.f, 0.03f, 0.5f, {0.f, 0.42f, 0.1f}, {1.8f, 0.6f, 4.75f}, 0.3f, {1.5f, 0.45f, 2.1f}, -0.3f,
     22.f, 0.2f, 0.6f, kForward, kSideways,
     CarDriveType::RearWheelDrive, 35.f, 0.5f, 0.5f, 2600.f, 300.f, 1650.f, 0.35f, 130.f, SpeedType::MPH, 100.f},
    {"pontiac", "Pontiac", 1400.f, 0.03f, 0.5f, {0.f, 0.42f, 0.05f}, {1.8f, 0.6f, 5.0f}, 0.3f, {1.55f, 0.45f, 2.3f}, -0.2f,
     20.f, 0.2f, 0.6f, kForward, kSideways,
     CarDriveType::RearWheelDrive, 36.f, 0.5f, 0.5f, 1800.f, 260.f, 1480.f, 0.35f, 110.f, SpeedType::MPH, 100.f},
    {"police", "Police", 1600.f, 0.03f, 0.5f, {0.f, 0.42f, 0.05f}, {1.75f, 0.6f, 4.9f}, 0.3f, {1.5f, 0.5f, 2.3f}, -0.2f,
     20.f, 0.2f, 0.6f, kForward, kSideways,
     CarDriveType::RearWheelDrive, 35.f, 0.5f, 0.5f, 2500.f, 300.f, 1700.f, 0.35f, 130.f, SpeedType::MPH, 100.f},
    {"lambo", "Lambo", 1450.f, 0.02f, 0.5f, {0.f, 0.36f, -0.1f}, {1.9f, 0.5f, 4.5f}, 0.25f, {1.5f, 0.35f, 1.8f}, -0.2f,
     24.f, 0.16f, 0.65f, kSportForward, kSportSideways,
     CarDriveType::FourWheelDrive, 33.f, 0.6f, 0.6f, 3800.f, 300.f, 1750.f, 0.4f, 200.f, SpeedType::MPH, 150.f},
    {"hatchback", "Hatchback", 1100.f, 0.03f, 0.5f, {0.f, 0.42f, 0.1f}, {1.7f, 0.6f, 3.9f}, 0.3f, {1.5f, 0.55f, 2.2f}, -0.4f,
     18.f, 0.2f, 0.6f, kForward, kSideways,
     CarDriveType::FrontWheelDrive, 30.f, 0.5f, 0.5f, 1100.f, 200.f, 1090.f, 0.35f, 70.f, SpeedType::MPH, 60.f},
    {"saloon", "Saloon", 1350.f, 0.03f, 0.5f, {0.f, 0.42f, 0.1f}, {1.8f, 0.6f, 4.5f}, 0.3f, {1.55f, 0.5f, 2.2f}, -0.2f,
     18.f, 0.2f, 0.6f, kForward, kSideways,
     CarDriveType::FrontWheelDrive, 30.f, 0.5f, 0.5f, 1300.f, 250.f, 1330.f, 0.35f, 70.f, SpeedType::MPH, 60.f},
    {"van", "Van", 1800.f, 0.04f, 0.5f, {0.f, 0.55f, 0.2f}, {1.9f, 1.0f, 4.8f}, 0.3f, {1.8f, 0.6f, 3.3f}, -0.6f,
     20.f, 0.2f, 0.6f, kForward, kSideways,
     CarDriveType::RearWheelDrive, 30.f, 0.5f, 0.5f, 1800.f, 300.f, 1850.f, 0.35f, 65.f, SpeedType::MPH, 60.f},
    {"taxi", "Taxi", 1450.f, 0.03f, 0.5f, {0.f, 0.42f, 0.1f}, {1.8f, 0.6f, 4.5f}, 0.3f, {1.55f, 0.6f, 2.6f}, -0.4f,
     18.f, 0.2f, 0.6f, kForward, kSideways,
     CarDriveType::RearWheelDrive, 32.f, 0.5f, 0.5f, 1500.f, 260.f, 1430.f, 0.35f, 70.f, SpeedType::MPH, 60.f},
    {"bus", "Bus", 8000.f, 0.04f, 0.8f, {0.f, 0.9f, 0.f}, {2.5f, 3.6f, 10.f}, 0.45f, {0.f, 0.f, 0.f}, 0.f,
     60.f, 0.2f, 0.7f, kForward, kSideways,
     CarDriveType::RearWheelDrive, 35.f, 0.5f, 0.5f, 9000.f, 1200.f, 4500.f, 0.35f, 45.f, SpeedType::MPH, 200.f},
}};
// clang-format on
}  // namespace

float CarTuning::springRate() const { return (mass * kGravity / 4.f) / (0.5f * suspensionDistance); }

float CarTuning::damperRate() const { return 2.f * dampingRatio * std::sqrt(springRate() * mass / 4.f); }

std::span<const CarTuning> allCarTunings() { return kCars; }

const CarTuning& playerCarTuning(int index) { return kCars[std::size_t(std::clamp(index, 0, kPlayerCarCount - 1))]; }

const CarTuning* findCarTuning(std::string_view name) {
    for (const CarTuning& t : kCars)
        if (name == t.name) return &t;
    return nullptr;
}
