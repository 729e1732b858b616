// Routines: synchronous start, game-time waits, cancellation and death with their entity.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "support/TestSupport.h"

using namespace platform;
using testing_support::EngineFixture;

namespace {

// Each coroutine appends to steps as it goes, so a test can tell from the size or the last entry
// how far the routine got and whether it ever resumed.
class Waiter : public Component {
public:
    std::vector<std::string> steps;
    RoutineHandle handle;

    Routine waitThenMark(double seconds) {
        steps.push_back("begun");
        co_await waitSeconds(seconds);
        steps.push_back("waited");
    }
    Routine everyFrame() {
        // The loop has no exit of its own, so this routine ends only when something outside stops
        // it.
        for (;;) {
            steps.push_back("tick");
            co_await nextFrame();
        }
    }
};

class Routines : public EngineFixture {
protected:
    Waiter* waiter = nullptr;
    Entity* owner = nullptr;
    void SetUp() override {
        loadScene("Fixture", [&](Scene& s) {
            owner = &s.createEntity("owner");
            waiter = &owner->addComponent<Waiter>();
        });
    }
};

TEST_F(Routines, RunsSynchronouslyUpToItsFirstWait) {
    waiter->handle = waiter->startRoutine(waiter->waitThenMark(1.0));
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"begun"}));
    EXPECT_TRUE(waiter->handle);
}

TEST_F(Routines, WaitsGameTimeAndNotAFrameLess) {
    waiter->startRoutine(waiter->waitThenMark(0.5));
    runFrames(29, 1.0 / 60.0);  // 0.483 s
    EXPECT_EQ(waiter->steps.size(), 1u);
    // 29 frames make 29/60 = 0.483 s, just short of 0.5, and two more make 31/60 = 0.517 s.
    // Stopping at 30 would land on the limit itself, where floating-point rounding could decide
    // the result.
    runFrames(2, 1.0 / 60.0);
    EXPECT_EQ(waiter->steps.back(), "waited");
}

TEST_F(Routines, ZeroWaitStillYieldsAFrame) {
    waiter->startRoutine(waiter->waitThenMark(0.0));
    EXPECT_EQ(waiter->steps.size(), 1u);
    runFrames(1);
    EXPECT_EQ(waiter->steps.back(), "waited");
}

TEST_F(Routines, StandsStillAtTimeScaleZero) {
    waiter->startRoutine(waiter->waitThenMark(0.1));
    Time::setTimeScale(0.f);
    runFrames(120);
    EXPECT_EQ(waiter->steps.size(), 1u);
    Time::setTimeScale(1.f);
    runFrames(10);
    EXPECT_EQ(waiter->steps.back(), "waited");
}

TEST_F(Routines, StoppedRoutineNeverResumes) {
    waiter->handle = waiter->startRoutine(waiter->waitThenMark(0.1));
    waiter->stopRoutine(waiter->handle);
    // The handle was not reassigned, so its turning false comes from stopRoutine itself.
    EXPECT_FALSE(waiter->handle);
    runFrames(30);
    EXPECT_EQ(waiter->steps.size(), 1u);
    EXPECT_EQ(engine.routines().running(), 0u);
}

TEST_F(Routines, DiesWhenItsEntityIsDeactivated) {
    waiter->startRoutine(waiter->everyFrame());
    runFrames(3);
    const auto ticks = waiter->steps.size();
    // No frame runs between switching off and on again, so an unchanged count afterwards shows
    // that deactivation ends the routine at once rather than pausing it until the entity returns.
    owner->setActive(false);
    owner->setActive(true);
    runFrames(5);
    EXPECT_EQ(waiter->steps.size(), ticks);
}

TEST_F(Routines, NextFrameResumesOncePerFrameInStartOrder) {
    std::vector<int> order;
    struct Two : Component {
        std::vector<int>* order;
        Routine mark(int id) {
            for (int i = 0; i < 2; ++i) {
                co_await nextFrame();
                order->push_back(id);
            }
        }
    };
    auto& two = owner->addComponent<Two>();
    // Must be set before the first frame, because mark writes through this pointer as soon as it
    // resumes.
    two.order = &order;
    two.startRoutine(two.mark(1));
    two.startRoutine(two.mark(2));
    runFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    runFrames(5);
    // Each routine marks twice and returns, so the later frames add nothing to the four entries.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(Routines, RoutineThatDeactivatesItsOwnEntityEndsCleanly) {
    struct SelfStopper : Component {
        int after = 0;
        Routine run() {
            co_await nextFrame();
            entity().setActive(false);
            ++after;  // the routine is already stopped: this line may run, the next wait never returns
            co_await nextFrame();
            ++after;
        }
    };
    auto& s = owner->addComponent<SelfStopper>();
    s.startRoutine(s.run());
    runFrames(4);
    // The increment after setActive(false) ran because stopping does not interrupt code already
    // executing. The second one sits behind another wait and is never reached.
    EXPECT_EQ(s.after, 1);
    EXPECT_EQ(engine.routines().running(), 0u);
}

TEST_F(Routines, InactiveComponentCannotStartOne) {
    owner->setActive(false);
    // Calling waitThenMark only creates the coroutine; its body begins inside startRoutine. That
    // is why a refused start leaves steps without even "begun".
    EXPECT_FALSE(waiter->startRoutine(waiter->waitThenMark(0.1)));
    EXPECT_TRUE(waiter->steps.empty());
}

}  // namespace
