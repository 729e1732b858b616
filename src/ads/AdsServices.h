// What the persistent "ADS" object carries: the vendor video wrapper and the ad manager. The
// start-up scene (and runs started straight in a scene) call this once per run.
#pragma once

namespace platform {
class Entity;
}

// Tags the object "ADS", adds AdsVeyra, GoogleAdManager (which keeps the object across loads)
// and the hold full-screen ads put on the game's clock, and tunes the offline ad network from
// the config file.
void addAdsServices(platform::Entity& adsObject);
