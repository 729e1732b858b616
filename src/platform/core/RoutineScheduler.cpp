// Routine bookkeeping: start, resume when due, stop (deferred while running), compact.
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"

namespace platform {

// Runs coroutines against the game clock. Each co_await stores a wait in the routine's promise,
// and resumeDue, called once a frame, resumes the records whose wait is over. The scheduler owns
// the coroutine frames from start until they finish or are stopped. Records are only flagged and
// emptied while routines run; compact removes them afterwards, so indexes stay usable during a
// pass.
void WaitSeconds::await_suspend(Routine::Handle h) const {
    const Clock& clock = Engine::current().clock();
    // Seconds become whole microseconds: 0.5 is stored as now + 500000.
    h.promise().wait = {RoutineWait::Kind::Time, clock.nowMicros() + std::int64_t(std::llround(seconds * 1e6)),
                        clock.frameCount()};
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Frame, 0, Engine::current().clock().frameCount()};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : records_)
        if (r.handle) r.handle.destroy();
}

// Runs the routine up to its first suspension before returning, so its opening code executes
// inside the caller.
RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    const std::uint64_t id = nextId_++;
    records_.push_back({id, h, &owner});
    resume(records_.size() - 1);
    return records_.back().id == id && records_.back().handle ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::resume(std::size_t index) {
    const std::uint64_t id = records_[index].id;
    Routine::Handle h = records_[index].handle;
    // Routines can start others, so resumes nest; the outer id is put back afterwards.
    const std::uint64_t outer = runningId_;
    runningId_ = id;
    h.resume();  // may start or stop other routines: records_ can move
    runningId_ = outer;
    // Looked up again by id, because the vector may have reallocated during the resume and old
    // references would dangle.
    auto it = std::find_if(records_.begin(), records_.end(), [id](const Record& r) { return r.id == id; });
    if (it == records_.end()) return;
    if (it->handle.done() || it->stopped) {
        it->handle.destroy();
        it->handle = {};
        it->stopped = true;
    }
}

bool RoutineScheduler::due(const Record& r) const {
    const RoutineWait& w = r.handle.promise().wait;
    // Even waitSeconds(0) therefore waits for the next frame, which keeps a loop of zero waits
    // from spinning within one frame.
    if (clock_.frameCount() <= w.suspendedFrame) return false;
    return w.kind != RoutineWait::Kind::Time || clock_.nowMicros() >= w.untilMicros;
}

void RoutineScheduler::resumeDue() {
    // The count is fixed up front: routines started during this pass have already run their first
    // stretch in start and wait for the next pass.
    const std::size_t n = records_.size();
    for (std::size_t i = 0; i < n && i < records_.size(); ++i) {
        if (records_[i].stopped || !records_[i].handle) continue;
        if (due(records_[i])) resume(i);
    }
    compact();
}

// Ids start at 1, so an empty handle matches nothing, and neither does one whose record is gone.
void RoutineScheduler::stop(RoutineHandle handle) {
    for (auto& r : records_) {
        if (r.id != handle.id || r.stopped) continue;
        r.stopped = true;
        if (r.id != runningId_ && r.handle) {  // a running frame is destroyed when it suspends
            r.handle.destroy();
            r.handle = {};
        }
        return;
    }
}

void RoutineScheduler::stopAllOf(const Component& owner) {
    // stop flags records without erasing them, so this loop stays valid.
    for (auto& r : records_)
        if (r.owner == &owner && !r.stopped) stop(RoutineHandle{r.id});
}

void RoutineScheduler::compact() {
    // With a routine still running, an enclosing resumeDue may be walking records_ by index, and
    // erasing would shift entries under it.
    if (runningId_ != 0) return;
    std::erase_if(records_, [](const Record& r) { return r.stopped && !r.handle; });
}

std::size_t RoutineScheduler::running() const {
    return std::size_t(std::count_if(records_.begin(), records_.end(), [](const Record& r) { return !r.stopped; }));
}

}  // namespace platform
