// Input hint: picks its words from whether this run has seen a finger.
#include "level/InputHint.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"

void InputHint::onEnable() {
    if (!text) return;
    const platform::InputSystem* input = platform::Engine::current().system<platform::InputSystem>();
    text->text = (!input || input->touchSeen() || keyWords.empty()) ? touchWords : keyWords;
}
