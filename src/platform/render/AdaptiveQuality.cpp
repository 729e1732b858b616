/*
 * Turns a stream of frame intervals into moves along a ladder whose higher indexes are cheaper.
 * addFrame() gathers intervals until they fill a window, then compares their median with limits
 * scaled from the target. changeTo() makes the move and starts a settling time during which frames
 * are ignored. cameFromBelow_ carries a step up into the next window, where it selects the limit
 * and decides whether a failure lengthens the wait.
 */
#include "platform/render/AdaptiveQuality.h"

#include <algorithm>

namespace platform {

AdaptiveQuality::Tuning AdaptiveQuality::Tuning::capped(double periodSeconds) {
    Tuning t;
    // At 144 Hz the period is 6.9 ms and the target stays 16.7 ms; at 30 Hz it rises to 33.3 ms.
    t.targetSeconds = std::max(t.targetSeconds, periodSeconds);
    return t;
}

AdaptiveQuality::Tuning AdaptiveQuality::Tuning::uncapped() {
    Tuning t;
    // Against 16.7 ms, a median over 15.8 ms steps down, one up to 13.3 ms counts towards a step
    // up, and anything between stays.
    t.slowFactor = t.holdFactor = 0.95;
    t.roomFactor = 0.8;
    return t;
}

AdaptiveQuality::AdaptiveQuality(std::size_t steps, std::size_t start) : AdaptiveQuality(steps, start, Tuning{}) {}

// Zero steps count as one, so steps_ - 1 cannot wrap round.
AdaptiveQuality::AdaptiveQuality(std::size_t steps, std::size_t start, Tuning tuning)
    : tuning_(tuning),
      steps_(std::max<std::size_t>(steps, 1)),
      step_(std::min(start, steps_ - 1)),
      windowsBeforeUp_(steps_, tuning.windowsBeforeUp) {
    window_.reserve(512);
}

bool AdaptiveQuality::addFrame(double seconds) {
    if (seconds <= 0) return false;
    if (settle_ > 0) {
        settle_ -= seconds;
        return false;
    }
    windowSum_ += seconds;
    window_.push_back(seconds);
    if (windowSum_ < tuning_.windowSeconds) return false;
    const auto middle = window_.begin() + std::ptrdiff_t(window_.size() / 2);
    // Only the middle element needs its sorted place; the reordering does no harm because the
    // window is cleared next.
    std::nth_element(window_.begin(), middle, window_.end());
    lastWindow_ = *middle;
    windowSum_ = 0;
    window_.clear();

    const double limit = tuning_.targetSeconds * (cameFromBelow_ ? tuning_.holdFactor : tuning_.slowFactor);
    if (lastWindow_ > limit) {
        windowsOnTarget_ = 0;
        if (step_ + 1 >= steps_) return false;
        // The step we came up from waits longer before it tries again.
        if (cameFromBelow_) {
            // The wait belongs to the cheaper step being returned to. Repeated failures take it
            // from 3 to 6, 12, 24, 48, 96 and then the cap of 120.
            int& wait = windowsBeforeUp_[step_ + 1];
            wait = std::min(wait * 2, tuning_.maxWindowsBeforeUp);
        }
        changeTo(step_ + 1);
        cameFromBelow_ = false;
        return true;
    }
    if (lastWindow_ > tuning_.targetSeconds * tuning_.roomFactor) {
        windowsOnTarget_ = 0;  // neither slow nor with room: stay
        return false;
    }
    cameFromBelow_ = false;  // this step has held a full window since it was reached
    if (step_ == 0 || ++windowsOnTarget_ < windowsBeforeUp_[step_]) return false;
    changeTo(step_ - 1);
    cameFromBelow_ = true;
    return true;
}

void AdaptiveQuality::changeTo(std::size_t step) {
    step_ = step;
    windowsOnTarget_ = 0;
    settle_ = tuning_.settleSeconds;
}

}  // namespace platform
