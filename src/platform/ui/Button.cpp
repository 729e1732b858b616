// Button listeners.
#include "platform/ui/Button.h"

#include <algorithm>

namespace platform {

// Keeps listeners and their operation names in two parallel lists, which are therefore extended
// and cleared together. click() first checks that the button is usable, then raises the shared
// event, then runs the listeners in the order they were added.
void Button::addListener(std::string operation, std::function<void()> listener) {
    operations_.push_back(std::move(operation));
    listeners_.push_back(std::move(listener));
}

void Button::removeAllListeners() {
    operations_.clear();
    listeners_.clear();
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    if (OnClicked.hasSubscribers()) OnClicked.raise();
    const auto snapshot = listeners_;  // a listener may rebind the button
    for (const auto& l : snapshot) l();
    return true;
}

bool Button::boundTo(const std::string& operation) const {
    return std::find(operations_.begin(), operations_.end(), operation) != operations_.end();
}

}  // namespace platform
