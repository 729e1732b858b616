// When to load an ad again after it failed or closed: 1 s, then twice as long each time up to a
// minute, and back to 1 s once a load succeeds. A reload never repeats at once, so a network
// that keeps failing costs one request a minute, not one a frame.
#pragma once

#include <optional>

class ReloadBackoff {
public:
    static constexpr double kFirstDelaySeconds = 1.0;
    static constexpr double kMaxDelaySeconds = 60.0;

    // Schedules a reload at `now` plus the current delay and doubles the delay. While one is
    // already waiting, another request joins it.
    void schedule(double now);
    // True, once, when the scheduled reload is due.
    bool takeDue(double now);
    // A load succeeded: the next wait is the first delay again.
    void succeeded() { delay_ = kFirstDelaySeconds; }

    bool scheduled() const { return dueAt_.has_value(); }
    double dueAt() const { return dueAt_.value_or(0.0); }
    double nextDelay() const { return delay_; }

private:
    double delay_ = kFirstDelaySeconds;
    std::optional<double> dueAt_;
};
