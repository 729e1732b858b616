// The engine vendor's video-ad service: initialise with a game id, ask whether a placement is
// ready, show it with a result callback. The result is delivered in a later frame on the main
// thread, never inside show(): Finished as soon as the video has played to its end (its last
// screen may still be up), Skipped or Failed when it closes without that.
#pragma once

#include <functional>
#include <string>

namespace platform::ads {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class VendorVideoService {
public:
    virtual ~VendorVideoService() = default;
    virtual void initialize(const std::string& gameId) = 0;
    virtual bool isReady(const std::string& placementId) const = 0;
    virtual void show(const std::string& placementId, ShowOptions options) = 0;
};

}  // namespace platform::ads
