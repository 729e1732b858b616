// Reading the ads part of the config file. Error lines name the file and the field, never a value:
// a value may be an identifier.
#include "ads/AdsConfig.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/system/GameDataDir.h"

namespace {

using nlohmann::json;

// Turns the JSON config file into an AdsConfig, one optional field at a time. loadAdsConfig parses
// the file, then hands the root to a Reader, whose text and number look a dotted path up with find
// and write to the caller's variable when the type fits. Absent and ill-typed fields leave that
// variable as it was, so defaults set beforehand survive. A missing or malformed file ends the
// load early with a config that has nothing filled in.
class Reader {
public:
    Reader(const json& root, std::string file) : root_(root), file_(std::move(file)) {}

    // The object at a dotted path, or null when absent.
    const json* find(const std::string& path) const {
        // For ads.offlineNetwork.latencySeconds the dots are at 3 and 18, so the keys are cut from
        // 0, 4 and 19, and the last one, with no dot after it, ends the loop.
        const json* node = &root_;
        std::size_t start = 0;
        while (start <= path.size()) {
            const std::size_t dot = path.find('.', start);
            const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            // The const operator[] below needs a key that exists, so that is tested first. A value
            // midway that is not an object counts as absent, without an error line.
            if (!node->is_object() || !node->contains(key)) return nullptr;
            node = &(*node)[key];
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return node;
    }

    void text(const std::string& path, std::string& out) const {
        const json* node = find(path);
        if (!node) return;
        if (node->is_string())
            out = node->get<std::string>();
        else
            wrongType(path, "a text");
    }

    void number(const std::string& path, double& out) const {
        const json* node = find(path);
        if (!node) return;
        // Whole numbers pass as well: 2 is read as 2.0.
        if (node->is_number())
            out = node->get<double>();
        else
            wrongType(path, "a number");
    }

private:
    void wrongType(const std::string& path, const char* expected) const {
        platform::log::error(file_ + ": field \"" + path + "\" must be " + expected + "; ignored");
    }
    // Held by reference: the parsed document must outlive the Reader, as root does in
    // loadAdsConfig.
    const json& root_;
    std::string file_;
};

}  // namespace

std::filesystem::path defaultAdsConfigFile() { return platform::gameDataDir() / "config" / "kerbside.json"; }

AdsConfig loadAdsConfig(const std::filesystem::path& file) {
    AdsConfig config;
    std::ifstream in(file);
    if (!in) {
        platform::log::warning(file.string() + " not found: ads run without identifiers");
        return config;
    }
    json root;
    try {
        root = json::parse(in);
    } catch (const json::parse_error& e) {
        // The parser's own message quotes the text it choked on, which may be an identifier.
        platform::log::error(file.string() + ": not valid JSON (at byte " + std::to_string(e.byte) +
                             "); ads run without identifiers");
        return config;
    }
    const Reader r(root, file.string());
    r.text("ads.googleAdManager.appId", config.googleAdManager.appId);
    r.text("ads.googleAdManager.bannerAdUnitId", config.googleAdManager.bannerAdUnitId);
    r.text("ads.googleAdManager.interstitialAdUnitId", config.googleAdManager.interstitialAdUnitId);
    r.text("ads.googleAdManager.rewardedAdUnitId", config.googleAdManager.rewardedAdUnitId);
    r.text("ads.adManagerScript.appId", config.adManagerScript.appId);
    r.text("ads.adManagerScript.bannerAdUnitId", config.adManagerScript.bannerAdUnitId);
    r.text("ads.adManagerScript.interstitialAdUnitId", config.adManagerScript.interstitialAdUnitId);
    r.text("ads.adManagerScript.testDeviceId", config.adManagerScript.testDeviceId);
    r.text("ads.adsVeyra.gameId", config.vendorGameId);
    // The section's presence alone sets the optional: an empty {} gives the default settings,
    // while no section leaves it unset and addAdsServices then skips configure.
    if (r.find("ads.offlineNetwork")) {
        platform::ads::OfflineAdSettings s;
        r.number("ads.offlineNetwork.latencySeconds", s.latencySeconds);
        r.number("ads.offlineNetwork.failureRate", s.failureRate);
        r.number("ads.offlineNetwork.fillRate", s.fillRate);
        r.number("ads.offlineNetwork.videoSeconds", s.videoSeconds);
        config.offlineNetwork = s;
    }
    return config;
}
