// The clock hold of full-screen ads.
#include "ads/FullScreenAdHold.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

void FullScreenAdHold::setCovering(Ad ad, bool covering) {
    covering_[std::size_t(ad)] = covering;
    platform::Time::setHeld(this->covering());
}

bool FullScreenAdHold::covering() const {
    return std::any_of(covering_.begin(), covering_.end(), [](bool c) { return c; });
}

// The run ends, or the ads go: nothing is left holding the game.
void FullScreenAdHold::onDestroy() {
    covering_ = {};
    if (platform::Engine::exists()) platform::Time::setHeld(false);
}

void reportCovering(platform::Component& owner, FullScreenAdHold::Ad ad, bool covering) {
    if (auto* hold = owner.entity().getComponent<FullScreenAdHold>()) hold->setCovering(ad, covering);
}
