// Driving trials of one tuned car on open flat ground, each in a fresh headless engine stepped
// one physics step per frame and driven the way a player drives it: the pedals and the steering
// value. They live in the test kit so the tuning tests and the tuning report
// (tools/car_figures) measure the same drive; the game itself never runs them.
#pragma once

#include "vehicle/CarTuning.h"

namespace car_trials {

// Full accelerator from rest to 50 km/h, then the reverse pedal until the car stands.
struct LaunchAndStop {
    float secondsTo50 = 0.f;
    float stopMetres = 0.f;     // from the moment the reverse pedal goes down
    float headingChange = 0.f;  // degrees over the whole run: it should stop straight
};
LaunchAndStop launchAndStop(const CarTuning& tuning);

// Full lock at walking pace (held near 1.5 m/s) until the circle is closed several times.
// `lock` is +1 for right, -1 for left.
struct Circle {
    float radius = 0.f;          // of the path of the car's origin, metres
    float geometryRadius = 0.f;  // what the wheelbase and steer angle give, rolling without scrub
    float turnedDegrees = 0.f;   // heading change in the first second at pace; > 0 is rightwards
};
Circle fullLockCircle(const CarTuning& tuning, float lock);

// A short tap of the accelerator from rest, then hands off: the parking crawl.
struct Crawl {
    float peakSpeed = 0.f;     // m/s
    float rolledMetres = 0.f;  // until it stands again (or 10 s pass)
    float secondsRolling = 0.f;
};
inline constexpr int kTapSteps = 10;  // 0.2 s: the throttle has just reached full
Crawl acceleratorTap(const CarTuning& tuning, int steps = kTapSteps);

// The brakes at a pace (parking pace: 10 km/h), forwards (the accelerator held) or backwards
// (the reverse pedal held).
inline constexpr float kParkingPace = 10.f / 3.6f;  // m/s
enum class Way { Forward, Backward };
struct Stop {
    float metres = 0.f;      // from the press until the car stands (or turns)
    float seconds = 0.f;     // the same, in time
    float awayMetres = 0.f;  // the other pedal only: how far it then drives the other way in 1 s
};
// Off the pedal and straight onto the other one, as a player swaps keys, held on.
Stop otherPedalAt(const CarTuning& tuning, Way way, float pace = kParkingPace);
// Off the pedal and onto the brake button, held until the car stands.
Stop brakeButtonAt(const CarTuning& tuning, Way way, float pace = kParkingPace);

}  // namespace car_trials
