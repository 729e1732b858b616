// Sprite names the menu screens use, in one place so the pictures can be swapped without
// touching the scene builders.
#pragma once

namespace scenes::sprites {

inline constexpr const char* kButton = "button_rounded";
inline constexpr const char* kPanel = "panel_rounded";
inline constexpr const char* kRound = "button_round";
inline constexpr const char* kStar = "star";
inline constexpr const char* kStarEmpty = "star_empty";
inline constexpr const char* kPadlock = "padlock";
inline constexpr const char* kArrowLeft = "arrow_left";
inline constexpr const char* kArrowRight = "arrow_right";
inline constexpr const char* kBack = "icon_back";
inline constexpr const char* kSettings = "icon_settings";
inline constexpr const char* kSoundOn = "icon_sound_on";
inline constexpr const char* kSoundOff = "icon_sound_off";
inline constexpr const char* kMusicOn = "icon_music_on";
inline constexpr const char* kMusicOff = "icon_music_off";
inline constexpr const char* kSelectOn = "toggle_on";
inline constexpr const char* kSelectOff = "toggle_off";
inline constexpr const char* kVideo = "icon_video";
inline constexpr const char* kShine = "shine";
inline constexpr const char* kLogo = "logo";
inline constexpr const char* kSwatch = "swatch";
inline constexpr const char* kSelect = "button_select";
inline constexpr const char* kSelected = "button_selected";
// Instructor portraits, index 0 Martha ... 3 Chris, and the look of the one just picked.
inline constexpr const char* kPortraits[4] = {"portrait_martha", "portrait_fridge", "portrait_anna", "portrait_chris"};
inline constexpr const char* kPortraitsPicked[4] = {"portrait_martha_picked", "portrait_fridge_picked",
                                                    "portrait_anna_picked", "portrait_chris_picked"};

}  // namespace scenes::sprites
