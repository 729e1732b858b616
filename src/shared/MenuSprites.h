// Which catalogue sprite each menu element uses, in one place so the look can change without
// touching the scene builders.
#pragma once

#include "content/SpriteCatalog.h"

namespace shared::sprites {

namespace cat = content::sprites;

inline constexpr const char* kButton = cat::kButton;
inline constexpr const char* kPanel = cat::kPanel;
inline constexpr const char* kRound = cat::kCircle;
inline constexpr const char* kStar = cat::kStar;
inline constexpr const char* kStarEmpty = cat::kStarOutline;
inline constexpr const char* kPadlock = cat::kPadlock;
inline constexpr const char* kArrowLeft = cat::kArrowLeft;
inline constexpr const char* kArrowRight = cat::kArrowRight;
inline constexpr const char* kBack = cat::kBack;
inline constexpr const char* kSettings = cat::kSettings;
inline constexpr const char* kSoundOn = cat::kSound;
inline constexpr const char* kSoundOff = cat::kSoundOff;
inline constexpr const char* kMusicOn = cat::kMusic;
inline constexpr const char* kMusicOff = cat::kMusicOff;
inline constexpr const char* kSelectOn = cat::kButton;
inline constexpr const char* kSelectOff = cat::kPanelOutline;
inline constexpr const char* kVideo = cat::kVideo;
inline constexpr const char* kShine = cat::kRing;
inline constexpr const char* kLogo = cat::kGarage;
inline constexpr const char* kSwatch = cat::kCircle;
inline constexpr const char* kSwatchRing = cat::kRing;
inline constexpr const char* kSelect = cat::kButton;
inline constexpr const char* kSelected = cat::kPanelOutline;
inline constexpr const char* kRate = cat::kRate;
// Instructor portraits, index 0 Martha ... 3 Chris. The picked look is the portrait itself: the
// intro scene opens at once.
inline constexpr const char* kPortraits[4] = {cat::kPortraitMartha, cat::kPortraitFridge, cat::kPortraitAnna,
                                              cat::kPortraitChris};

}  // namespace shared::sprites
