// A class-level event: a list of (owner, method) handlers. Subscribing the same pair twice runs it
// twice; unsubscribe removes the last equal entry; raise calls a snapshot of the list in
// subscription order, so a handler removed during a raise still runs in that raise. Handlers of
// destroyed owners are skipped, so a forgotten unsubscribe cannot call freed memory.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

template <class... Args>
class Event {
public:
    template <class C>
    void subscribe(C* owner, void (C::*method)(Args...)) {
        Entry e{owner, keyOf(method), {}, [owner, method](Args... a) { (owner->*method)(a...); }};
        if constexpr (std::is_base_of_v<Object, C>) e.alive = owner->aliveToken();
        entries_.push_back(std::move(e));
    }

    template <class C>
    void unsubscribe(C* owner, void (C::*method)(Args...)) {
        const auto key = keyOf(method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->owner == owner && it->method == key) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }

    void raise(Args... args) const {
        if (entries_.empty()) return;
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (e.guarded() && e.alive.expired()) continue;
            e.call(args...);
        }
    }

    bool hasSubscribers() const { return !entries_.empty(); }
    std::size_t subscriberCount() const { return entries_.size(); }

private:
    using MethodKey = std::array<unsigned char, 32>;
    struct Entry {
        const void* owner;
        MethodKey method;
        std::weak_ptr<const void> alive;
        std::function<void(Args...)> call;
        bool guarded() const {
            std::weak_ptr<const void> empty;
            return alive.owner_before(empty) || empty.owner_before(alive);
        }
    };
    template <class M>
    static MethodKey keyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    std::vector<Entry> entries_;
};

}  // namespace platform
