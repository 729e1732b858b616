// Picks the quality step from measured frame times: frame intervals in, a step on the ladder out.
// Pure (no clock, no GL), so scripted frame-time series test it. It judges whole windows of one
// second by their median frame, so one hitch (a load, a first shader use) moves nothing: a window
// that runs long steps down at once; a step up needs several windows in a row on target and must
// then hold the target itself, and a step up that fails makes the next try from that step wait
// twice as long, so a machine on the edge does not flicker between two steps. Never two changes
// within a second.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

class AdaptiveQuality {
public:
    struct Tuning {
        double targetSeconds = 1.0 / 60.0;  // the frame interval to hold
        double slowFactor = 1.1;            // a window whose median is this much over target is too slow
        double roomFactor = 1.05;           // ... one at most this much over is on target (a step just
                                            // stepped up to must be, or it is left again)
        double windowSeconds = 1.0;
        double settleSeconds = 0.25;  // frames right after a change are not judged (new targets, shaders)
        int windowsBeforeUp = 3;
        int maxWindowsBeforeUp = 120;
    };

    AdaptiveQuality(std::size_t steps, std::size_t start);
    AdaptiveQuality(std::size_t steps, std::size_t start, Tuning tuning);

    // One frame's interval. True when the step changed with it.
    bool addFrame(double seconds);
    // 0 is the best step, steps - 1 the cheapest.
    std::size_t step() const { return step_; }
    // The median frame interval of the last judged window (0 before the first).
    double lastWindowSeconds() const { return lastWindow_; }

private:
    void changeTo(std::size_t step);

    Tuning tuning_;
    std::size_t steps_, step_;
    std::vector<int> windowsBeforeUp_;  // per step: windows on target needed before leaving it upwards
    std::vector<double> window_;        // this window's frames
    double settle_ = 0, windowSum_ = 0, lastWindow_ = 0;
    int windowsOnTarget_ = 0;
    bool cameFromBelow_ = false;  // the current step was reached by stepping up
};

}  // namespace platform
