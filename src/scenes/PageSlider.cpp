// Exponential ease on the frame's unscaled time: menus slide even when the game is paused.
#include "scenes/PageSlider.h"

#include <cmath>

#include "platform/core/Clock.h"

float PageSlider::target() const { return scrollbar ? -scrollbar->value() * travel : 0.f; }

void PageSlider::onFrame() {
    if (!strip) return;
    float& x = strip->anchoredPosition.x;
    const float goal = target();
    if (!placed_) {
        placed_ = true;
        x = goal;
        return;
    }
    const float k = 1.f - std::exp(-kEaseRate * platform::Time::unscaledDelta());
    x += (goal - x) * k;
    if (std::abs(goal - x) < 0.5f) x = goal;
}
