// The chosen instructor's bump warning: on every bump event it shows that instructor's prompt
// panel from 0.5 s to 3.5 s after the bump. It counts no damage and never ends a level.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class CharDamageController : public platform::Component {
public:
    static constexpr const char* kWarningText = "Watch out! \n That causes \n damage to the car.";
    static constexpr double kShowDelaySeconds = 0.5;
    static constexpr double kShowSeconds = 3.0;

    platform::Ref<platform::Entity> promptMartha, promptFridge, promptAnna, promptChrish;
    platform::Ref<platform::Text> textMartha, textFridge, textAnna, textChrish;
    int selectedChar = 0;  // 1 Martha, 2 Fridge, 3 Anna, 4 Chris; anything else: none
    int showChar = 0;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    void ShowPrompt();
    platform::Routine Martha() { return showPanel(promptMartha); }
    platform::Routine Fridge() { return showPanel(promptFridge); }
    platform::Routine Anna() { return showPanel(promptAnna); }
    platform::Routine Chrish() { return showPanel(promptChrish); }

private:
    platform::Routine showPanel(platform::Ref<platform::Entity> panel);
};
