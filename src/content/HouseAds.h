// The house ads the offline ad network shows: the game advertising itself.
#pragma once

#include "platform/ads/HouseAds.h"

namespace content {

platform::ads::HouseAdContent houseAds();

}  // namespace content
