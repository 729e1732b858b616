// Lookups of the installed ads backend.
#include "platform/ads/AdsBackend.h"

namespace platform::ads {
namespace {
AdsBackend* backend() { return Engine::exists() ? Engine::current().system<AdsBackend>() : nullptr; }
}  // namespace

AdsSdk* findAdsSdk() {
    AdsBackend* b = backend();
    return b ? &b->sdk() : nullptr;
}

VendorVideoService* findVendorVideoService() {
    AdsBackend* b = backend();
    return b ? &b->vendorService() : nullptr;
}

}  // namespace platform::ads
