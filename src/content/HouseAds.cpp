/*
 * Supplies the offline ad network with its cards as plain data: three ads, each with a headline, a
 * message, a button caption and two colours, and the sprites they share. The value is rebuilt on
 * every call, so callers may alter their copy.
 */
#include "content/HouseAds.h"

#include "content/SpriteCatalog.h"

namespace content {

platform::ads::HouseAdContent houseAds() {
    return {.ads = {{"KERBSIDE",
                     "Thirty levels of tight spots.\nCan you park them all?",
                     "PLAY NOW",
                     {0.09f, 0.16f, 0.30f, 1.f},
                     {1.00f, 0.78f, 0.10f, 1.f}},
                    {"LONDON AWAITS",
                     "Ten city levels between black cabs\nand double-deckers.",
                     "DRIVE IN",
                     {0.30f, 0.06f, 0.08f, 1.f},
                     {0.95f, 0.95f, 0.95f, 1.f}},
                    {"FIVE CARS, ONE GARAGE",
                     "Unlock the Mustank, the Pontiac,\nthe Police car and the Lambo.",
                     "OPEN GARAGE",
                     {0.06f, 0.24f, 0.16f, 1.f},
                     {0.55f, 0.95f, 0.45f, 1.f}}},
            .look = {sprites::kPanel, sprites::kButton, sprites::kStar, sprites::kClose, sprites::kVideo}};
}

}  // namespace content
