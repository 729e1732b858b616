// The offline network's built-in ads, which the game hands in: the game advertising itself.
// Texts stay within the UI font's ASCII range; each line must fit its screen at the sizes
// HouseAdScreens uses.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform::ads {

struct HouseAd {
    const char* headline = "";
    const char* body = "";  // '\n' breaks lines
    const char* callToAction = "";
    Color background;
    Color accent;
};

// The sprites the screens are drawn with, by the game's own names ("" is plain white).
struct HouseAdLook {
    const char* panel = "";
    const char* button = "";
    const char* star = "";
    const char* close = "";
    const char* video = "";
};

// What the offline network shows: the game's own ads, taken in turn, and their look.
struct HouseAdContent {
    std::vector<HouseAd> ads;
    HouseAdLook look;
};

}  // namespace platform::ads
