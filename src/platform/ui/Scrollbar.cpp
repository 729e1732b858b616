// Scrollbar value changes.
#include "platform/ui/Scrollbar.h"

#include <algorithm>

namespace platform {

// Clamps, ignores repeats, then calls a copy of the listeners, so one may register another
// meanwhile.
void Scrollbar::setValue(float value) {
    value = std::clamp(value, 0.f, 1.f);
    if (value == value_) return;
    value_ = value;
    const auto snapshot = listeners_;
    for (const auto& l : snapshot) l(value_);
}

}  // namespace platform
