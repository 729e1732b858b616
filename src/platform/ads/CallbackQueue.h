// Callbacks waiting for the main thread. Each is stamped with the frame it was posted in and
// runs only in a later frame's delivery, so nothing ever runs inside the call that posted it,
// whatever order the engine's systems run in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdsSdk.h"

namespace platform::ads {

class CallbackQueue {
public:
    void post(std::function<void()> callback);
    // Posts an ad event; it is dropped if the ad is gone or destroyed by delivery time.
    void postEvent(AdEvents& ad, AdEvent event, std::string message = {}, Reward reward = {});
    // Runs, in posting order, what was posted in earlier frames.
    void deliver();
    std::size_t pending() const { return queue_.size(); }

private:
    struct Entry {
        std::int64_t frame;
        std::function<void()> callback;
    };
    std::vector<Entry> queue_;
};

}  // namespace platform::ads
