// Frame timing: clamp, scale, accumulate fixed steps.
#include "platform/core/Clock.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace platform {

// Turns a frame's wall time into clamped real time, scaled game time and a number of owed fixed
// steps, which the engine then runs. The Time functions forward to the current engine's clock, so
// they need an engine to exist.
int Clock::beginFrame(double realSeconds) {
    ++frameCount_;
    unscaledDelta_ = std::clamp(realSeconds, 0.0, kMaxFrameDelta);
    scaledDelta_ = held_ ? 0.0 : unscaledDelta_ * timeScale_;
    // Rounded once and added to both game time and accumulator, so the two cannot drift apart.
    const auto scaledMicros = std::int64_t(std::llround(scaledDelta_ * 1e6));
    realMicros_ += std::int64_t(std::llround(unscaledDelta_ * 1e6));
    nowMicros_ += scaledMicros;
    accumulatorMicros_ += scaledMicros;
    int steps = 0;
    // From an empty accumulator, 0.05 s at scale 1 adds 50000: two steps run and 10000 stays for
    // the next frame.
    while (accumulatorMicros_ >= kFixedStepMicros) {
        accumulatorMicros_ -= kFixedStepMicros;
        ++steps;
    }
    return steps;
}

float Time::delta() { return Engine::current().clock().delta(); }
float Time::unscaledDelta() { return Engine::current().clock().unscaledDelta(); }
double Time::now() { return Engine::current().clock().now(); }
double Time::realNow() { return Engine::current().clock().realNow(); }
std::int64_t Time::frameCount() { return Engine::current().clock().frameCount(); }
float Time::timeScale() { return Engine::current().clock().timeScale(); }
void Time::setTimeScale(float scale) { Engine::current().clock().setTimeScale(scale); }
bool Time::held() { return Engine::current().clock().held(); }
void Time::setHeld(bool held) { Engine::current().clock().setHeld(held); }

}  // namespace platform
