// A clickable element. Listeners run on click, whether the click came from a pointer or from
// code (automation scripts press buttons by the game operation they are bound to).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

namespace platform {

class Button : public Component {
public:
    bool interactable = true;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};
    Sprite pressedSprite;   // swapped in while pressed, when set
    Sprite disabledSprite;  // shown while not interactable, when set
    // For keys and gamepad: the page's way back, which Esc and the pad's B press while it is on
    // top; and the button the keyboard focus starts on when it is there (else the largest).
    bool goesBack = false;
    bool focusFirst = false;

    // Adds a listener; `operation` names the game operation it calls (e.g. "clickOnPlay").
    void addListener(std::string operation, std::function<void()> listener);
    void removeAllListeners();
    // Fires the listeners, as a tap does. Does nothing when not interactable or inactive.
    bool click();
    // Raised by every click of any button, before its listeners (a click sound, say).
    static inline Event<> OnClicked;
    bool boundTo(const std::string& operation) const;
    const std::vector<std::string>& operations() const { return operations_; }

    bool pressed() const { return pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed; }
    // Holds the keyboard and gamepad focus: drawn with a ring.
    bool focused() const { return focused_; }
    void setFocused(bool focused) { focused_ = focused; }

private:
    std::vector<std::string> operations_;
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
    bool focused_ = false;
};

}  // namespace platform
