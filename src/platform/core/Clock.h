// The game clock: scaled game time as whole microseconds (so waits never drift), the clamped
// frame delta, the time scale and the fixed-step accumulator.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    static constexpr std::int64_t kFixedStepMicros = 20'000;
    static constexpr double kMaxFrameDelta = 0.1;

    // Starts a frame that took `realSeconds`; returns how many fixed steps it owes.
    int beginFrame(double realSeconds);

    float delta() const { return inFixedStep_ ? fixedDelta() : float(scaledDelta_); }
    float unscaledDelta() const { return float(unscaledDelta_); }
    static constexpr float fixedDelta() { return kFixedStepMicros / 1e6f; }
    // How far into the next fixed step the game time has run, 0 to just below 1.
    float stepFraction() const { return float(accumulatorMicros_) / float(kFixedStepMicros); }
    double now() const { return nowMicros_ / 1e6; }
    std::int64_t nowMicros() const { return nowMicros_; }
    double realNow() const { return realMicros_ / 1e6; }
    std::int64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
    // Held, game time and physics stand still as at time scale 0 whatever scale is set, and the
    // set scale applies again once let go: something outside the game (a full-screen ad) covers it.
    bool held() const { return held_; }
    void setHeld(bool held) { held_ = held; }
    void setInFixedStep(bool inStep) { inFixedStep_ = inStep; }

private:
    std::int64_t nowMicros_ = 0;
    std::int64_t realMicros_ = 0;
    std::int64_t accumulatorMicros_ = 0;
    std::int64_t frameCount_ = 0;
    double scaledDelta_ = 0.0;
    double unscaledDelta_ = 0.0;
    float timeScale_ = 1.f;
    bool held_ = false;
    bool inFixedStep_ = false;
};

// Read-only view of the running engine's clock, for components.
struct Time {
    static float delta();
    static float unscaledDelta();
    static float fixedDelta() { return Clock::fixedDelta(); }
    static double now();
    static double realNow();
    static std::int64_t frameCount();
    static float timeScale();
    static void setTimeScale(float scale);
    static bool held();
    static void setHeld(bool held);
};

}  // namespace platform
