// The interstitial cadence both ad managers share: a request is on the cadence when the number of
// earlier requests is a multiple of the handler. A handler below 1 would divide by zero (or show
// on no request at all); it is taken as 1, with a warning.
#pragma once

#include <cstdint>

bool onInterstitialCadence(std::int32_t earlierRequests, std::int32_t& adHandler);
