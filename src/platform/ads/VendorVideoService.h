// The engine vendor's video-ad service: initialise with a game id, ask whether a placement is
// ready, show it with a result callback. The result is delivered in a later frame on the main
// thread, never inside show(), when the video closes. A video played to its end also calls
// earnedCallback at that moment, while its last screen is still up: the reward is the player's
// from then on, even if the game dies before the close.
#pragma once

#include <functional>
#include <string>

namespace platform::ads {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
    std::function<void()> earnedCallback;
};

class VendorVideoService {
public:
    virtual ~VendorVideoService() = default;
    virtual void initialize(const std::string& gameId) = 0;
    virtual bool isReady(const std::string& placementId) const = 0;
    virtual void show(const std::string& placementId, ShowOptions options) = 0;
};

}  // namespace platform::ads
