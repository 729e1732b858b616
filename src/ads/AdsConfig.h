// The ad identifiers and the offline network's tuning, read from config/kerbside.json. The
// identifiers are deployment secrets of a kind: nothing here or in its callers ever logs them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ads/OfflineAdNetwork.h"

struct AdsConfig {
    struct GoogleAdManagerIds {
        std::string appId, bannerAdUnitId, interstitialAdUnitId, rewardedAdUnitId;
    };
    struct AdManagerScriptIds {
        std::string appId, bannerAdUnitId, interstitialAdUnitId, testDeviceId;
    };
    GoogleAdManagerIds googleAdManager;
    AdManagerScriptIds adManagerScript;
    std::string vendorGameId;
    std::optional<platform::ads::OfflineAdSettings> offlineNetwork;  // unset: the network's defaults
};

// The game's config file (config/kerbside.json in the game's data folder).
std::filesystem::path defaultAdsConfigFile();
// A missing file gives empty identifiers with a warning; a malformed one, or a field of the wrong
// type, logs an error naming the file and the field and leaves that part empty.
AdsConfig loadAdsConfig(const std::filesystem::path& file = defaultAdsConfigFile());
