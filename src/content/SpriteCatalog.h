// The names of every sprite the renderer draws, for Image::sprite and Button sprite swaps:
// Image img{Sprite{sprites::kPause}}. The pictures are signed-distance shapes made at start-up.
// White shapes take their colour from Image::color; pedals, the wheel and the portraits are
// drawn in their own colours (leave Image::color white). Panels and buttons stretch with fixed
// rounded corners.
#pragma once

#include <span>

namespace content::sprites {

// Stretchable (nine-slice) shapes.
inline constexpr char kPanel[] = "panel";                 // rounded rectangle
inline constexpr char kPanelOutline[] = "panel_outline";  // rounded frame
inline constexpr char kButton[] = "button";               // rounded, lighter at the top
// Plain shapes.
inline constexpr char kCircle[] = "circle";
inline constexpr char kRing[] = "ring";
inline constexpr char kStar[] = "star";
inline constexpr char kStarOutline[] = "star_outline";
inline constexpr char kPadlock[] = "padlock";
inline constexpr char kCheck[] = "check";
inline constexpr char kClose[] = "close";
// Driving controls (coloured).
inline constexpr char kAcceleratorPedal[] = "pedal_accelerator";
inline constexpr char kBrakePedal[] = "pedal_brake";
inline constexpr char kReversePedal[] = "pedal_reverse";
inline constexpr char kSteeringWheel[] = "steering_wheel";
// Arrows.
inline constexpr char kArrowLeft[] = "arrow_left";
inline constexpr char kArrowRight[] = "arrow_right";
inline constexpr char kArrowUp[] = "arrow_up";
inline constexpr char kArrowDown[] = "arrow_down";
inline constexpr char kBack[] = "arrow_back";  // hooked return arrow, unlike the paging arrows
// Icons.
inline constexpr char kPlay[] = "icon_play";
inline constexpr char kPause[] = "icon_pause";
inline constexpr char kRetry[] = "icon_retry";
inline constexpr char kSettings[] = "icon_settings";
inline constexpr char kMusic[] = "icon_music";
inline constexpr char kMusicOff[] = "icon_music_off";
inline constexpr char kSound[] = "icon_sound";
inline constexpr char kSoundOff[] = "icon_sound_off";
inline constexpr char kHome[] = "icon_home";
inline constexpr char kVideo[] = "icon_video";
inline constexpr char kGarage[] = "icon_garage";
inline constexpr char kRate[] = "icon_rate";
// Instructor portraits (coloured).
inline constexpr char kPortraitMartha[] = "portrait_martha";
inline constexpr char kPortraitFridge[] = "portrait_fridge";
inline constexpr char kPortraitAnna[] = "portrait_anna";
inline constexpr char kPortraitChris[] = "portrait_chris";

// Every name above, in catalogue order.
std::span<const char* const> allNames();

}  // namespace content::sprites
