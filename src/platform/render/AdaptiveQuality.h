// Picks the quality step from measured frame times: frame intervals in, a step on the ladder out.
// Pure (no clock, no GL), so scripted frame-time series test it. It judges whole windows of one
// second by their median frame, so one hitch (a load, a first shader use) moves nothing. It is
// built to settle: a step down needs two slow windows in a row (one plainly slow one is enough),
// a step up needs several windows with room and must then hold the target itself, and a step up
// that fails within its trial makes the next try from below wait eight times as long (64 times
// when it plainly failed; a step that held and then fell, twice as long), unless the picture below
// has become clearly cheaper since. A step above known to cost more than usual (a dearer tier on
// a software renderer) needs that much more room before it is tried. Steps past the floor
// step (a blurry 3D view) are taken only for a frame rate under the floor target, not for the full target.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace platform {

class AdaptiveQuality {
public:
    struct Tuning {
        double targetSeconds = 1.0 / 60.0;  // the frame interval to hold
        double floorSeconds = 1.0 / 30.0;   // ... and the one to hold at least, past the last sharp step
        double slowFactor = 1.1;            // a window whose median is over target x this is too slow
        double holdFactor = 1.05;           // ... and one over this, for a step just stepped up to
        double roomFactor = 1.05;           // a window at or under target x this counts towards a step up
        double plainlySlowFactor = 1.5;     // a window this far over the slow limit steps down at once
        double cheaperFactor = 0.75;        // a median this far under the one after a failed try retries early
        double windowSeconds = 1.0;
        double settleSeconds = 0.25;  // frames right after a change are not judged (new targets, shaders)
        int windowsBeforeUp = 3;
        int maxWindowsBeforeUp = 600;
        int failedTryFactor = 8;            // a failed step up multiplies the wait before the next try by this
        double plainlyFailedFactor = 1.05;  // ... twice over when its window was this far over its limit
        int trialWindows = 20;              // a step left downwards within this many windows of reaching it failed
        int forgiveWindows = 120;           // a step held this long clears the waits of the one below
        // From this step down the ladder the frames only have to hold floorSeconds: going further
        // would blur the picture more than a lower frame rate hurts. None by default.
        std::size_t floorStep = std::numeric_limits<std::size_t>::max();
        // Per step, how many times its frames the step above is known to cost beyond what
        // roomFactor allows for (a dearer tier): a try up needs that much more room. Empty: 1.
        std::vector<double> upCosts;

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
    // Windows in a row with room for the step above: a try up comes after a few of them.
    int windowsWithRoom() const { return windowsWithRoom_; }

private:
    bool judge(double median);  // one whole window; true when the step changed
    double targetOf(std::size_t step) const;
    double upCostOf(std::size_t step) const;
    void changeTo(std::size_t step);

    Tuning tuning_;
    std::size_t steps_, step_;
    std::vector<int> windowsBeforeUp_;  // per step: windows with room needed before leaving it upwards
    std::vector<double> failedBelow_;   // per step: its median after a failed try above it (0: none)
    std::vector<double> window_;        // this window's frames
    double settle_ = 0, windowSum_ = 0, lastWindow_ = 0;
    int windowsWithRoom_ = 0, windowsCheaper_ = 0, slowWindows_ = 0;
    int windowsSinceUp_ = -1;   // windows judged since the current step was reached upwards; -1: not
    int windowsHeld_ = 0;       // windows judged at the current step without a fall
    bool noteFailure_ = false;  // the next judged window is the first after a failed try
};

}  // namespace platform
