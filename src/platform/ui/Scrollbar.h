// A value from 0 to 1 that scrolls a list (0: first page, 1: last). Listeners run when the
// value changes, whether a drag or code changed it.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class Scrollbar : public Component {
public:
    float value() const { return value_; }
    void setValue(float value);
    void onValueChanged(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
    bool interactable = true;

private:
    float value_ = 0.f;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace platform
