/*
 * Moves the stored graphics choice on by one at each press and redraws the label from the store,
 * so the button keeps no copy of its own.
 */
#include "menus/GraphicsChoiceButton.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/prefs/SettingsFile.h"
#include "platform/render/GraphicsQuality.h"

using platform::GraphicsQuality;
using platform::Settings;

namespace {
// A missing or unknown stored value reads as auto, so both the label and nextChoice start from a
// valid choice.
std::string storedChoice() {
    const std::string stored = Settings::getString(platform::kGraphicsSetting, std::string(GraphicsQuality::kAuto));
    return GraphicsQuality::isChoice(stored) ? stored : std::string(GraphicsQuality::kAuto);
}
}  // namespace

std::string GraphicsChoiceButton::labelFor(std::string_view choice) {
    std::string s(choice);
    // The lambda takes unsigned char because std::toupper is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

void GraphicsChoiceButton::onStart() { show(); }

void GraphicsChoiceButton::clickGraphics() {
    const std::string next = GraphicsQuality::nextChoice(storedChoice());
    Settings::setString(platform::kGraphicsSetting, next);
    // Headless runs draw nothing and have no quality to change.
    if (auto* quality = platform::Engine::current().system<GraphicsQuality>()) quality->choose(next);
    show();
}

void GraphicsChoiceButton::show() {
    if (platform::Text* t = label.get()) t->text = labelFor(storedChoice());
}
