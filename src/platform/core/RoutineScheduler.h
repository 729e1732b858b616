// Keeps the started routines in start order and resumes those whose wait is over, once a frame.
// A routine stopped while it runs is destroyed as soon as it suspends, never under its own feet.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Component;
class Clock;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAllOf(const Component& owner);
    void resumeDue();
    std::size_t running() const;

private:
    struct Record {
        std::uint64_t id;
        Routine::Handle handle;
        const Component* owner;
        bool stopped = false;
    };
    bool due(const Record& r) const;
    void resume(std::size_t index);
    void compact();

    const Clock& clock_;
    std::vector<Record> records_;
    std::uint64_t nextId_ = 1;
    std::uint64_t runningId_ = 0;
};

}  // namespace platform
