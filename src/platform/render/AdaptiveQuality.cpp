#include "platform/render/AdaptiveQuality.h"

#include <algorithm>

namespace platform {

AdaptiveQuality::Tuning AdaptiveQuality::Tuning::capped(double periodSeconds) {
    Tuning t;
    t.targetSeconds = std::max(t.targetSeconds, periodSeconds);
    t.floorSeconds = std::max(t.floorSeconds, periodSeconds);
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

AdaptiveQuality::AdaptiveQuality(std::size_t steps, std::size_t start, Tuning tuning)
    : tuning_(tuning),
      steps_(std::max<std::size_t>(steps, 1)),
      step_(std::min(start, steps_ - 1)),
      windowsBeforeUp_(steps_, tuning.windowsBeforeUp),
      failedBelow_(steps_, 0.0) {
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
    std::nth_element(window_.begin(), middle, window_.end());
    lastWindow_ = *middle;
    windowSum_ = 0;
    window_.clear();
    return judge(lastWindow_);
}

double AdaptiveQuality::targetOf(std::size_t step) const {
    return step >= tuning_.floorStep ? tuning_.floorSeconds : tuning_.targetSeconds;
}

double AdaptiveQuality::upCostOf(std::size_t step) const {
    return step < tuning_.upCosts.size() ? std::max(tuning_.upCosts[step], 1.0) : 1.0;
}

bool AdaptiveQuality::judge(double median) {
    if (noteFailure_) {  // what the step below costs, to see later whether the picture got cheaper
        failedBelow_[step_] = median;
        noteFailure_ = false;
    }
    const bool justUp = windowsSinceUp_ == 0;
    const double limit = targetOf(step_) * (justUp ? tuning_.holdFactor : tuning_.slowFactor);
    if (median > limit) {
        windowsWithRoom_ = windowsCheaper_ = 0;
        ++slowWindows_;
        if (step_ + 1 >= steps_) return false;
        // A step just reached must hold at once; one that has held needs the evidence of two
        // windows, unless one is plainly slow.
        if (!justUp && slowWindows_ < 2 && median <= limit * tuning_.plainlySlowFactor) return false;
        // The step below waits longer before it tries this one again: much longer when the try
        // up failed its trial (longer still when it was nowhere near), twice as long when a step
        // that had held fell (the load came back).
        int factor = 2;
        if (windowsSinceUp_ >= 0)
            factor =
                tuning_.failedTryFactor * (median > limit * tuning_.plainlyFailedFactor ? tuning_.failedTryFactor : 1);
        int& wait = windowsBeforeUp_[step_ + 1];
        wait = std::min(wait * factor, tuning_.maxWindowsBeforeUp);
        noteFailure_ = true;
        changeTo(step_ + 1);
        return true;
    }
    slowWindows_ = 0;
    if (windowsSinceUp_ >= 0 && ++windowsSinceUp_ >= tuning_.trialWindows) windowsSinceUp_ = -1;
    if (++windowsHeld_ == tuning_.forgiveWindows && step_ + 1 < steps_) {
        // Held for minutes: the falls below it belong to heavier pictures than this one.
        windowsBeforeUp_[step_ + 1] = tuning_.windowsBeforeUp;
        failedBelow_[step_ + 1] = 0;
    }
    if (step_ == 0 || median * upCostOf(step_) > targetOf(step_ - 1) * tuning_.roomFactor) {
        windowsWithRoom_ = windowsCheaper_ = 0;  // neither slow nor with room: stay
        return false;
    }
    ++windowsWithRoom_;
    const double failed = failedBelow_[step_];
    windowsCheaper_ = failed > 0 && median <= failed * tuning_.cheaperFactor ? windowsCheaper_ + 1 : 0;
    if (windowsWithRoom_ < windowsBeforeUp_[step_] && windowsCheaper_ < tuning_.windowsBeforeUp) return false;
    changeTo(step_ - 1);
    windowsSinceUp_ = 0;
    return true;
}

void AdaptiveQuality::changeTo(std::size_t step) {
    step_ = step;
    windowsWithRoom_ = windowsCheaper_ = slowWindows_ = windowsHeld_ = 0;
    windowsSinceUp_ = -1;
    settle_ = tuning_.settleSeconds;
}

}  // namespace platform
