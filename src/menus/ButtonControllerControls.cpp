/*
 * Rebinds keys with one piece of state, waiting_: the row whose key is being asked for, or
 * nothing. clickRebind sets it and gives the input system a callback for the next key; that
 * callback leads to take, which clears the state and tries the new binding. Going back, restoring
 * defaults and disabling the page go through stopAsking, which drops the state and the callback
 * together. show then rewrites the row labels from the key map, so the page keeps no copy of the
 * bindings.
 */
#include "menus/ButtonControllerControls.h"

#include <algorithm>
#include <cctype>

#include "content/InputBindings.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "shared/Widgets.h"

using platform::InputAction;
using platform::InputSystem;

namespace {

// Null when no engine exists or it has no input system, so callers test the result before use.
InputSystem* input() {
    return platform::Engine::exists() ? platform::Engine::current().system<InputSystem>() : nullptr;
}

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// The name of an action as the player knows it: the page's own label, or what the fixed keys do.
std::string actionName(const InputSystem& in, InputAction action) {
    for (const auto& r : in.keyMap().rebindable())
        if (r.action == action) return r.label;
    return action == content::action::Back ? "PAUSE" : action == content::action::Camera ? "CAMERA" : "ANOTHER ACTION";
}

}  // namespace

std::string ButtonControllerControls::askFor(const std::string& action) { return "PRESS A KEY FOR " + action; }

void ButtonControllerControls::onDisable() { stopAsking(); }

void ButtonControllerControls::clickOnControls() {
    shared::setActive(settingsPage, false);
    shared::setActive(controlsPage, true);
    if (platform::Text* m = message.get()) m->text.clear();
    show();
}

void ButtonControllerControls::clickOnControlsBack() {
    stopAsking();
    shared::setActive(controlsPage, false);
    shared::setActive(settingsPage, true);
}

// Pressing another row while one is waiting moves waiting_ to the new row; show then gives the old
// row its key name back in place of the dots.
void ButtonControllerControls::clickRebind(std::size_t row) {
    InputSystem* in = input();
    if (!in || row >= rows.size()) return;
    waiting_ = row;
    show();
    if (platform::Text* m = message.get()) m->text = askFor(actionName(*in, rows[row].action));
    // The callback holds a Ref and tests it instead of capturing this, since the key may arrive
    // after the page is gone.
    platform::Ref<ButtonControllerControls> self(this);
    in->captureNextKey([self, row](platform::Key key) {
        if (ButtonControllerControls* page = self.get()) page->take(row, key);
    });
}

void ButtonControllerControls::take(std::size_t row, platform::Key key) {
    waiting_.reset();
    InputSystem* in = input();
    if (!in) return;
    // No refusal means the key was bound and the message is cleared. A refusal with heldBy names
    // the action that has the key; one without it means the window does.
    const auto refusal = in->keyMap().rebind(rows[row].action, key);
    if (platform::Text* m = message.get())
        m->text = !refusal          ? std::string()
                  : refusal->heldBy ? kTakenBy + actionName(*in, *refusal->heldBy)
                                    : std::string(kWindowKey);
    show();
}

void ButtonControllerControls::clickDefaults() {
    stopAsking();
    if (InputSystem* in = input()) in->keyMap().restoreDefaults();
    if (platform::Text* m = message.get()) m->text.clear();
    show();
}

void ButtonControllerControls::stopAsking() {
    // Does nothing unless this page is waiting, so disabling an idle page leaves the input
    // system's capture alone.
    if (!waiting_) return;
    waiting_.reset();
    // An empty callback replaces the pending one; otherwise the next key pressed after leaving the
    // page would still reach take.
    if (InputSystem* in = input()) in->captureNextKey({});
    show();
}

void ButtonControllerControls::show() {
    InputSystem* in = input();
    if (!in) return;
    // An empty waiting_ equals no index, so every row shows its key; with waiting_ at 2, only the
    // third row shows the dots.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (platform::Text* t = rows[i].key.get())
            t->text = waiting_ == i ? "..." : upper(in->keyMap().nameOf(rows[i].action));
}
