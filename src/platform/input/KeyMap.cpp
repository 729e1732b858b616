/*
 * Keeps one key per rebindable action in a list parallel to the rebindable actions, so both share
 * an index. The constructor and rebinding pass a candidate key through the same conflict check.
 * Changes are written to the settings at once as scancode names, which the constructor turns back
 * into keys.
 */
#include "platform/input/KeyMap.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>

#include "platform/input/SdlKeys.h"
#include "platform/input/WindowKeys.h"
#include "platform/prefs/SettingsFile.h"

namespace platform {

KeyMap::KeyMap(std::vector<InputBindings::Key> fixed, std::vector<InputBindings::Rebindable> rebindable)
    : fixed_(std::move(fixed)), rebindable_(std::move(rebindable)) {
    // The conflict check scans the whole list while it is still being filled; Unknown marks
    // entries not yet read and never matches a candidate.
    keys_.assign(rebindable_.size(), Key::Unknown);
    for (std::size_t i = 0; i < rebindable_.size(); ++i) {
        const InputBindings::Rebindable& r = rebindable_[i];
        const std::string saved = Settings::getString(r.setting, "");
        const Key key = saved.empty() ? Key::Unknown : keyFromSdl(SDL_GetScancodeFromName(saved.c_str()));
        // Earlier actions win: if two saved "W", the first gets it and the second falls back to
        // its default.
        keys_[i] = key != Key::Unknown && !holder(key, r.action) ? key : r.defaultKey;
    }
}

Key KeyMap::keyOf(InputAction action) const {
    for (std::size_t i = 0; i < rebindable_.size(); ++i)
        if (rebindable_[i].action == action) return keys_[i];
    return Key::Unknown;
}

std::string KeyMap::labelOf(InputAction action) const {
    const SDL_Scancode key = sdlFromKey(keyOf(action));
    // Without a keyboard layout (no video, headless) the key's place names it, as on a US keyboard.
    const char* label = SDL_GetKeyName(SDL_GetKeyFromScancode(key));
    return label && *label ? label : SDL_GetScancodeName(key);
}

std::string KeyMap::nameOf(InputAction action) const { return SDL_GetScancodeName(sdlFromKey(keyOf(action))); }

// An empty optional means the key is free. A fixed key is refused even to its own action, while
// `except` lets a rebindable action keep the key it has.
std::optional<KeyMap::Refusal> KeyMap::holder(Key key, InputAction except) const {
    if (key == Key::Unknown) return Refusal{};
    if (std::find(std::begin(kWindowKeys), std::end(kWindowKeys), key) != std::end(kWindowKeys)) return Refusal{};
    for (const auto& k : fixed_)
        if (k.key == key) return Refusal{k.action};
    for (std::size_t i = 0; i < rebindable_.size(); ++i)
        if (keys_[i] == key && rebindable_[i].action != except) return Refusal{rebindable_[i].action};
    return std::nullopt;
}

std::optional<KeyMap::Refusal> KeyMap::rebind(InputAction action, Key key) {
    for (std::size_t i = 0; i < rebindable_.size(); ++i) {
        if (rebindable_[i].action != action) continue;
        if (auto refusal = holder(key, action)) return refusal;
        keys_[i] = key;
        keep(i);
        return std::nullopt;
    }
    return Refusal{};  // not an action the player may move
}

void KeyMap::restoreDefaults() {
    for (std::size_t i = 0; i < rebindable_.size(); ++i) {
        keys_[i] = rebindable_[i].defaultKey;
        keep(i);
    }
}

// The scancode name doesn't depend on the layout, unlike the label shown to the player.
void KeyMap::keep(std::size_t index) const {
    Settings::setString(rebindable_[index].setting, SDL_GetScancodeName(sdlFromKey(keys_[index])));
}

}  // namespace platform
