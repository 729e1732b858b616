// Bump prompts. Every bump starts its own show-and-hide routine; none is cancelled or merged.
#include "level/CharDamageController.h"

#include "save/PrefKeys.h"
#include "save/Store.h"
#include "vehicle/CarCollisionControllerScript.h"

using platform::Ref;
using platform::Routine;

// Shows a short warning from the chosen instructor when the car bumps into something. The choice
// is read once at creation, and each bump event then starts a routine that shows and hides that
// instructor's panel. An unknown choice shows nothing.
void CharDamageController::onCreate() { selectedChar = save::readInt(save::kCharSelected); }

void CharDamageController::onEnable() {
    CarCollisionControllerScript::OnActionShowPrompt.subscribe(this, &CharDamageController::ShowPrompt);
}

void CharDamageController::onDisable() {
    CarCollisionControllerScript::OnActionShowPrompt.unsubscribe(this, &CharDamageController::ShowPrompt);
}

void CharDamageController::onStart() {
    for (const auto& panel : {promptMartha, promptFridge, promptAnna, promptChrish})
        if (panel) panel->setActive(false);
    for (const auto& text : {textMartha, textFridge, textAnna, textChrish})
        if (text) text->text = kWarningText;
}

void CharDamageController::ShowPrompt() {
    // Read on every bump, since the HUD sets this key to 1 at level start and to 0 at game over.
    showChar = save::readInt(save::kShowChar);
    if (showChar != 1) return;
    switch (selectedChar) {
        case 1:
            startRoutine(Martha());
            break;
        case 2:
            startRoutine(Fridge());
            break;
        case 3:
            startRoutine(Anna());
            break;
        case 4:
            startRoutine(Chrish());
            break;
        default:
            break;
    }
}

Routine CharDamageController::showPanel(Ref<platform::Entity> panel) {
    co_await platform::waitSeconds(kShowDelaySeconds);
    if (panel) panel->setActive(true);
    co_await platform::waitSeconds(kShowSeconds);
    if (panel) panel->setActive(false);
}
