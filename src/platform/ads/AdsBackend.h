// The engine system that provides the ads SDK and the vendor's video service (the offline
// network in the game, a scripted double in tests). It delivers their queued callbacks each frame.
#pragma once

#include "platform/ads/AdsSdk.h"
#include "platform/ads/VendorVideoService.h"
#include "platform/core/Engine.h"

namespace platform::ads {

class AdsBackend : public EngineSystem {
public:
    using FoundAs = SystemInterfaces<AdsBackend>;
    virtual AdsSdk& sdk() = 0;
    virtual VendorVideoService& vendorService() = 0;
};

// The running engine's SDK and service, or null when no backend is installed (callers skip).
AdsSdk* findAdsSdk();
VendorVideoService* findVendorVideoService();

}  // namespace platform::ads
