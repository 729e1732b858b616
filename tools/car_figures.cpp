// Prints the measured handling of every car in the tuning table, for tuning by hand:
// build/release/tools/car_figures
#include <cstdio>

#include "autopilot/CarTrials.h"
#include "platform/core/Log.h"

// Runs the driving trials on every car in the tuning table and prints the results as text tables.
// The first has one row per car for launch, stop, turning circle and short accelerator taps; two
// more give stopping distances from 10 and 30 km/h, by the opposite pedal and by the brake button.
int main() {
    using car_trials::Way;
    // Keeps log output from the trials out of the printed tables.
    platform::log::setQuiet(true);
    std::printf("%-10s %7s %7s %11s %9s %9s %18s %18s\n", "car", "mass kg", "0-50 s", "50-0 rev m", "circle m",
                "geometry", "tap 0.1 s: peak, m", "tap 0.2 s: peak, m");
    for (const CarTuning& t : allCarTunings()) {
        const car_trials::LaunchAndStop run = car_trials::launchAndStop(t);
        const car_trials::Circle circle = car_trials::fullLockCircle(t, 1.f);
        // Half the default tap length. The column titles state 0.1 s and 0.2 s as fixed text, so
        // they have to be changed along with kTapSteps.
        const car_trials::Crawl shortTap = car_trials::acceleratorTap(t, car_trials::kTapSteps / 2);
        const car_trials::Crawl tap = car_trials::acceleratorTap(t);
        std::printf("%-10s %7.0f %7.2f %11.1f %9.2f %9.2f %8.1f km/h %5.2f %8.1f km/h %5.2f\n", t.displayName, t.mass,
                    run.secondsTo50, run.stopMetres, circle.radius, circle.geometryRadius, shortTap.peakSpeed * 3.6f,
                    shortTap.rolledMetres, tap.peakSpeed * 3.6f, tap.rolledMetres);
    }
    // The brakes: the other pedal, then how far it drives the other way in its first second; the brake button.
    for (float kmh : {10.f, 30.f}) {
        std::printf("\nStops from %.0f km/h, metres (seconds)\n", double(kmh));
        std::printf("%-10s %17s %17s %17s %17s\n", "car", "fwd, S: m (s) away", "back, W: m (s) away", "fwd, brake: m",
                    "back, brake: m");
        for (const CarTuning& t : allCarTunings()) {
            // The trials take metres per second: 10 km/h is about 2.78.
            const float pace = kmh / 3.6f;
            const car_trials::Stop s = car_trials::otherPedalAt(t, Way::Forward, pace);
            const car_trials::Stop w = car_trials::otherPedalAt(t, Way::Backward, pace);
            const car_trials::Stop bf = car_trials::brakeButtonAt(t, Way::Forward, pace);
            const car_trials::Stop bb = car_trials::brakeButtonAt(t, Way::Backward, pace);
            // Only the opposite pedal goes on to drive the car away, so the brake columns have no
            // third figure.
            std::printf("%-10s %5.2f (%4.2f) %5.2f %5.2f (%4.2f) %5.2f %10.2f (%4.2f) %10.2f (%4.2f)\n", t.displayName,
                        s.metres, s.seconds, s.awayMetres, w.metres, w.seconds, w.awayMetres, bf.metres, bf.seconds,
                        bb.metres, bb.seconds);
        }
    }
    return 0;
}
