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
        double slowFactor = 1.1;            // a window whose median is over target x this is too slow
        double holdFactor = 1.05;           // ... and one over this, for a step just stepped up to
        double roomFactor = 1.05;           // a window at or under target x this counts towards a step up
        double windowSeconds = 1.0;
        double settleSeconds = 0.25;  // frames right after a change are not judged (new targets, shaders)
        int windowsBeforeUp = 3;
        int maxWindowsBeforeUp = 120;

        // Frames held to the display's refresh (vsync, `periodSeconds` a frame): a frame on time is
        // all the room there is to see, and a late one shows as a whole period more, so the limits sit
        // just over the period. A display faster than 60 Hz is still only asked for 60 frames.
        static Tuning capped(double periodSeconds);
        // Frames drawn as fast as they go (no vsync, or a display that ignores it): the median must
        // stay clearly under the target, so that the hitches around it leave 60 frames every second,
        // and only plain room (a quarter, about what one step up costs) is worth a try.
        static Tuning uncapped();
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
