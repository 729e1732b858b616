// On the "ADS" object: while a full-screen ad covers the game (an interstitial, a rewarded
// video) the game's clock and physics hold, as a pause holds them, and they go on when the last
// such ad has closed. The ad components say what they put up and take down; this one alone holds
// and lets go of the engine's clock.
#pragma once

#include <array>

#include "platform/core/Component.h"

class FullScreenAdHold : public platform::Component {
public:
    enum class Ad { Interstitial, SdkVideo, VendorVideo };

    // One flag per kind of ad, so closing one never lets go of another's hold.
    void setCovering(Ad ad, bool covering);
    bool covering() const;

    void onDestroy() override;

private:
    std::array<bool, 3> covering_{};
};

// The hold on the ads object `owner` sits on; nothing happens where there is none.
void reportCovering(platform::Component& owner, FullScreenAdHold::Ad ad, bool covering);
