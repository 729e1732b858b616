// Pointer callback tables.
#include "platform/ui/EventTrigger.h"

namespace platform {

// Holds the callbacks in one list and runs those matching the event's type in the order they were
// added, while counting the pointers that hold the element.
void EventTrigger::add(Type type, std::string operation, Callback callback) {
    entries_.push_back({type, std::move(operation), std::move(callback)});
}

bool EventTrigger::has(Type type) const {
    for (const Entry& e : entries_)
        if (e.type == type) return true;
    return false;
}

void EventTrigger::fire(Type type, const PointerEvent& event) {
    if (!isActiveAndEnabled()) return;
    if (type == Type::PointerDown) ++held_;
    // onDisable() may have zeroed the count in mid-press, so a late up must not take it below
    // zero.
    if (type == Type::PointerUp && held_ > 0) --held_;
    const auto snapshot = entries_;
    for (const Entry& e : snapshot)
        if (e.type == type) e.callback(event);
}

bool EventTrigger::boundTo(const std::string& operation) const {
    for (const Entry& e : entries_)
        if (e.operation == operation) return true;
    return false;
}

}  // namespace platform
