// The CONTROLS page of the settings: each driving action with its key. Pressing an action's
// button asks for a key; the next key pressed becomes that action's and is kept in the settings,
// unless another action or the window has it. DEFAULTS puts every key back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/Text.h"

class ButtonControllerControls : public platform::Component {
public:
    struct Row {
        platform::InputAction action;
        platform::Ref<platform::Text> key;  // the key's name on the action's button
    };
    std::vector<Row> rows;
    platform::Ref<platform::Text> message;
    platform::Ref<platform::Entity> controlsPage, settingsPage;

    void onDisable() override;

    void clickOnControls();
    void clickOnControlsBack();
    void clickRebind(std::size_t row);
    void clickDefaults();

    // What the page says while it waits for a key, and below it when a key is refused.
    static std::string askFor(const std::string& action);
    static constexpr char kTakenBy[] = "THAT KEY IS TAKEN BY ";
    static constexpr char kWindowKey[] = "THAT KEY BELONGS TO THE WINDOW";

private:
    void take(std::size_t row, platform::Key key);
    void stopAsking();
    void show();
    std::optional<std::size_t> waiting_;
};
