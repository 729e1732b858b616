// The game's writes: every write is followed at once by a save (held until the end of an
// enclosing oneAction()), so a value survives the process being killed right after. Reads go
// straight to the engine's store.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/prefs/PreferenceStore.h"

namespace save {

// One player action: every write inside this scope is committed together when it ends, so a
// kill never leaves half of it (a colour that matches no swatch, a score without its stars).
inline platform::PreferenceStore::Batch oneAction() { return platform::Prefs::batch(); }

// Before a value computed from others (a sum) is written: reads `keys` again from the save inside
// a write transaction that lasts to the end of the enclosing oneAction(), so several games on one
// save never add to stale copies.
inline bool rereadForUpdate(std::initializer_list<std::string_view> keys) { return platform::Prefs::beginUpdate(keys); }

void writeInt(std::string_view key, int value);
void writeString(std::string_view key, std::string value);
int readInt(std::string_view key, int fallback = 0);
std::string readString(std::string_view key);
// Settings toggles: 0 becomes 1 and 1 becomes 0 (written and saved); any other value is left
// alone. Returns the value the key holds afterwards.
int toggleSetting(std::string_view key);

// The player's paint ("r", "g", "b"), or the first paint of a new game when none is stored.
inline constexpr platform::Color32 kDefaultPaint{195, 0, 0, 255};
platform::Color32 storedPaint();

}  // namespace save
