// The house ads on screen: a banner strip, a full-screen interstitial with a close button and a
// rewarded video with a countdown, a skip button and a close button once the reward is earned.
// Plain UI entities kept across loads, so the UI renderer draws them and pointer hit-testing and
// automation press their buttons ("closeInterstitial", "skipVideo", "closeVideo"). It only shows
// what it is told; the network decides.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdsSdk.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/Entity.h"
#include "platform/ui/Text.h"

namespace platform::ads {

class HouseAdScreens {
public:
    static constexpr const char* kCloseInterstitial = "closeInterstitial";
    static constexpr const char* kSkipVideo = "skipVideo";
    static constexpr const char* kCloseVideo = "closeVideo";

    struct Actions {
        std::function<void()> closeInterstitial, skipVideo, closeVideo;
    };
    // `look` names the sprites; `first` gives the colours the screens are built with.
    HouseAdScreens(Actions actions, HouseAdLook look, HouseAd first)
        : actions_(std::move(actions)), look_(look), first_(first) {}

    void showBanner(const HouseAd& ad, AdPosition position);
    void hideBanner();
    void showInterstitial(const HouseAd& ad);
    void hideInterstitial();
    void showVideo(const HouseAd& ad);
    // The countdown and progress bar while the video plays.
    void setVideoProgress(double secondsLeft, double totalSeconds);
    // The reward is earned: the skip button gives way to the close button. `reward` names what
    // the SDK grants; the vendor's videos leave their reward to the game (null).
    void showVideoFinished(const Reward* reward);
    void hideVideo();

    bool bannerShown() const { return shown(banner_.root); }
    bool interstitialShown() const { return shown(interstitial_.root); }
    bool videoShown() const { return shown(video_.root); }
    // The texts on screen, for tests and logs.
    std::string videoCountdownText() const { return video_.countdown ? video_.countdown->text : std::string(); }
    std::string bannerText() const { return banner_.headline ? banner_.headline->text : std::string(); }

private:
    struct Banner {
        Ref<Entity> root, strip;
        Ref<Text> headline, call;
    };
    struct Interstitial {
        Ref<Entity> root, panel, pill;
        Ref<Text> headline, body, call;
    };
    struct Video {
        Ref<Entity> root, stage, fill, skip, close;
        Ref<Text> headline, body, countdown;
    };
    static bool shown(const Ref<Entity>& root) { return root && root->activeSelf(); }
    // A button action that does nothing once these screens are gone.
    std::function<void()> guarded(std::function<void()> Actions::*action);
    void buildBanner();
    void buildInterstitial();
    void buildVideo();

    Actions actions_;
    HouseAdLook look_;
    HouseAd first_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    Banner banner_;
    Interstitial interstitial_;
    Video video_;
};

}  // namespace platform::ads
