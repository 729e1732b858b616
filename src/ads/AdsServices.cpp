// The "ADS" object's components.
#include "ads/AdsServices.h"

#include "ads/AdsConfig.h"
#include "ads/AdsVeyra.h"
#include "ads/FullScreenAdHold.h"
#include "ads/GoogleAdManager.h"
#include "platform/core/Entity.h"
#include "save/ObjectNames.h"

void addAdsServices(platform::Entity& adsObject) {
    const AdsConfig config = loadAdsConfig();
    if (config.offlineNetwork)
        if (auto* network = platform::Engine::current().system<platform::ads::OfflineAdNetwork>())
            network->configure(*config.offlineNetwork);
    adsObject.setTag(tags::kAds);
    // AdsVeyra first: the manager looks it up when it is created.
    adsObject.addComponent<AdsVeyra>();
    adsObject.addComponent<GoogleAdManager>();
    adsObject.addComponent<FullScreenAdHold>();
}
