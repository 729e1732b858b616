// The settings page's graphics button: each press moves to the next choice ("auto", then each
// tier, round again), keeps it in the "graphics" setting and applies it at once; the button's
// label names the current choice.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class GraphicsChoiceButton : public platform::Component {
public:
    platform::Ref<platform::Text> label;

    void onStart() override;
    void clickGraphics();

    // The label for a choice: "AUTO", "HIGH", ...
    static std::string labelFor(std::string_view choice);

private:
    void show();
};
