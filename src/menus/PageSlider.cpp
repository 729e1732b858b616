// Exponential ease on the frame's unscaled time: menus slide even when the game is paused. The
// ease runs in pages, so a window that changes shape mid-slide keeps the pages in step.
#include "menus/PageSlider.h"

#include <cmath>

#include "platform/core/Clock.h"

float PageSlider::target() const { return scrollbar ? scrollbar->value() : 0.f; }

void PageSlider::onFrame() {
    if (!strip) return;
    const float goal = target();
    if (!placed_) {
        placed_ = true;
        shown_ = goal;
    } else {
        const float k = 1.f - std::exp(-kEaseRate * platform::Time::unscaledDelta());
        shown_ += (goal - shown_) * k;
    }
    const float pageWidth = strip->referenceRect().size().x;
    if (std::abs(goal - shown_) * pageWidth < 0.5f) shown_ = goal;
    strip->anchoredPosition.x = -shown_ * pageWidth;
}
