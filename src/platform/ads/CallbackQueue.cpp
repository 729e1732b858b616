// Later-frame delivery of ad callbacks.
#include "platform/ads/CallbackQueue.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform::ads {
namespace {
std::int64_t currentFrame() { return Engine::current().clock().frameCount(); }
}  // namespace

void CallbackQueue::post(std::function<void()> callback) { queue_.push_back({currentFrame(), std::move(callback)}); }

void CallbackQueue::postEvent(AdEvents& ad, AdEvent event, std::string message, Reward reward) {
    post([target = Ref<AdEvents>(ad), event, message = std::move(message), reward = std::move(reward)] {
        if (AdEvents* a = target.get()) a->deliver(event, message, reward);
    });
}

void CallbackQueue::deliver() {
    const std::int64_t frame = currentFrame();
    const auto firstLater =
        std::find_if(queue_.begin(), queue_.end(), [frame](const Entry& e) { return e.frame >= frame; });
    std::vector<Entry> due(std::make_move_iterator(queue_.begin()), std::make_move_iterator(firstLater));
    queue_.erase(queue_.begin(), firstLater);
    // What these callbacks post is stamped with this frame and waits for the next delivery.
    for (Entry& e : due) e.callback();
}

}  // namespace platform::ads
