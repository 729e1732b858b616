// The shared cadence test.
#include "ads/InterstitialCadence.h"

#include <string>

#include "platform/core/Log.h"

bool onInterstitialCadence(std::int32_t earlierRequests, std::int32_t& adHandler) {
    if (adHandler < 1) {
        platform::log::warning("adHandler " + std::to_string(adHandler) + " is below 1; using 1");
        // Written back through the reference, so a caller passing the same variable is warned
        // once.
        adHandler = 1;
    }
    // With 3, earlier counts 0, 3 and 6 pass.
    return earlierRequests % adHandler == 0;
}
