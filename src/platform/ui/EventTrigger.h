// Per-element pointer callbacks: down, drag and up, with the pointer's position in reference
// pixels. Each pointer keeps the element it pressed until it is released, so two fingers can
// hold a pedal and turn the wheel at once. While a pointer holds the element it is drawn with
// `heldTint`, so a pedal looks pressed under the finger.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0.f};  // reference pixels, origin bottom-left
    Vec2 delta{0.f};
};

class EventTrigger : public Component {
public:
    enum class Type { PointerDown, Drag, PointerUp, PointerClick };
    using Callback = std::function<void(const PointerEvent&)>;

    // `operation` names the game operation, for automation and the focus.
    void add(Type type, std::string operation, Callback callback);
    bool has(Type type) const;
    // Delivers a pointer event to the callbacks of that type; nothing when inactive.
    void fire(Type type, const PointerEvent& event);
    bool boundTo(const std::string& operation) const;
    // True between a pointer's down and its up (on the element's own image).
    bool held() const { return held_ > 0; }
    void onDisable() override { held_ = 0; }

    // Held by something other than a pointer (a key, say): drawn held as well.
    bool heldElsewhere = false;
    Color heldTint{0.72f, 0.72f, 0.72f, 1.f};
    // Drawn with this while nothing holds it: a control over the game can be see-through.
    Color idleTint{1.f, 1.f, 1.f, 1.f};

private:
    struct Entry {
        Type type;
        std::string operation;
        Callback callback;
    };
    std::vector<Entry> entries_;
    int held_ = 0;  // pointers down on this element
};

}  // namespace platform
