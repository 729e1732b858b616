// Which keys work which action: the fixed keys, and one key for each rebindable action, read
// from and kept in the settings. A key works one action at most.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputBindings.h"

namespace platform {

class KeyMap {
public:
    KeyMap() = default;
    // The keys the settings hold for the rebindable actions; a missing, unknown or already taken
    // one gives that action its default.
    KeyMap(std::vector<InputBindings::Key> fixed, std::vector<InputBindings::Rebindable> rebindable);

    // The actions the keys held down ask for.
    template <class Keys>
    void actionsOf(const Keys& down, bool* wanted) const {
        for (const auto& k : fixed_)
            if (down.count(k.key)) wanted[std::size_t(k.action)] = true;
        for (std::size_t i = 0; i < rebindable_.size(); ++i)
            if (down.count(keys_[i])) wanted[std::size_t(rebindable_[i].action)] = true;
    }

    const std::vector<InputBindings::Rebindable>& rebindable() const { return rebindable_; }
    // The key of a rebindable action (Key::Unknown for another action).
    Key keyOf(InputAction action) const;
    // What that key is labelled on this keyboard's layout ("Z" for the W place on AZERTY).
    std::string labelOf(InputAction action) const;
    // The name of that key's place, as the settings keep it ("W", "Space").
    std::string nameOf(InputAction action) const;

    struct Refusal {
        std::optional<InputAction> heldBy;  // the action that has the key; none: the window keeps it
    };
    // Moves a rebindable action onto `key` and keeps it in the settings. Refused, changing
    // nothing, when another action or the window holds that key.
    std::optional<Refusal> rebind(InputAction action, Key key);
    // Every rebindable action back on its default key, kept in the settings.
    void restoreDefaults();

private:
    std::optional<Refusal> holder(Key key, InputAction except) const;
    void keep(std::size_t index) const;

    std::vector<InputBindings::Key> fixed_;
    std::vector<InputBindings::Rebindable> rebindable_;
    std::vector<Key> keys_;  // per rebindable action
};

}  // namespace platform
