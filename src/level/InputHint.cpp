// Input hint: picks its words from whether this run has seen a finger.
#include "level/InputHint.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"

void InputHint::onEnable() {
    if (!text) return;
    const platform::InputSystem* input = platform::Engine::current().system<platform::InputSystem>();
    if (!input || input->touchSeen() || keyWords.empty()) {
        text->text = touchWords;
        return;
    }
    std::string words = keyWords;
    for (const platform::InputAction action : keys)
        if (const auto at = words.find("{}"); at != std::string::npos)
            words.replace(at, 2, input->keyMap().labelOf(action));
    text->text = words;
}
