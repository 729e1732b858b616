// What the game hands the engine at start: the recipes of its pictures and sounds, which the
// engine's builders turn into the UI atlas and the clip library, the house ads the offline ad
// network shows, the keys and pad buttons with the controls they press, the settings it keeps
// and the window's icon. The engine knows none of them by name; a part left empty gives a game
// without those pictures, sounds or ads, not a crash.
#pragma once

#include <functional>

#include "platform/ads/HouseAds.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/input/InputBindings.h"
#include "platform/prefs/SettingsFile.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/UiArt.h"

namespace platform {

struct GameContent {
    SpritePaint paintSprites;
    ClipMaker makeSounds;
    ads::HouseAdContent houseAds;
    InputBindings bindings;
    SettingKeys settingKeys;  // the game's own entries of settings.json
    // The window's icon at a size in pixels; empty: the desktop's default icon.
    std::function<SpriteImage(int size)> paintIcon;
};

}  // namespace platform
