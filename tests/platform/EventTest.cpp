// Static event rules: empty raise, duplicates, last-equal unsubscribe, snapshot raises, and no
// handler of a left scene being reached.
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Scenes.h"
#include "support/TestSupport.h"

using namespace platform;
using testing_support::EngineFixture;

namespace {

// These events are static and shared by the whole test binary, so the fixtures below empty them
// after each test. One carries no argument and the other an int.
struct Announcer {
    static inline Event<> OnSomething;
    static inline Event<int> OnAmount;
};

// The two handlers add different amounts, so calls tells which of them ran: 1 for handle, 100 for
// other, 101 for both.
struct Listener {
    int calls = 0;
    int total = 0;
    void handle() { ++calls; }
    void other() { calls += 100; }
    void amount(int a) { total += a; }
};

class Events : public ::testing::Test {
protected:
    // Fresh events drop subscriptions to listeners that were locals of the test body and no longer
    // exist.
    void TearDown() override {
        Announcer::OnSomething = Event<>();
        Announcer::OnAmount = Event<int>();
    }
};

TEST_F(Events, EmptyRaiseDoesNothing) {
    EXPECT_FALSE(Announcer::OnSomething.hasSubscribers());
    // Passes by simply returning, as there is no handler to call.
    Announcer::OnSomething.raise();
}

TEST_F(Events, SubscribedTwiceRunsTwiceAndOneUnsubscribeRemovesOne) {
    Listener l;
    Announcer::OnSomething.subscribe(&l, &Listener::handle);
    Announcer::OnSomething.subscribe(&l, &Listener::handle);
    Announcer::OnSomething.raise();
    EXPECT_EQ(l.calls, 2);
    // Removes one of the two equal subscriptions, so the next raise adds one call: 2 + 1 = 3.
    Announcer::OnSomething.unsubscribe(&l, &Listener::handle);
    Announcer::OnSomething.raise();
    EXPECT_EQ(l.calls, 3);
}

TEST_F(Events, UnsubscribeMatchesOwnerAndMethodAndIgnoresStrangers) {
    Listener a, b;
    Announcer::OnSomething.subscribe(&a, &Listener::handle);
    Announcer::OnSomething.subscribe(&a, &Listener::other);
    Announcer::OnSomething.unsubscribe(&b, &Listener::handle);  // never subscribed
    Announcer::OnSomething.unsubscribe(&a, &Listener::handle);
    Announcer::OnSomething.raise();
    EXPECT_EQ(a.calls, 100);
}

TEST_F(Events, RaiseCallsInSubscriptionOrderWithArguments) {
    std::vector<int> order;
    struct Tagged {
        std::vector<int>* order;
        int id;
        // Packs receiver and argument into one number: id 1 raised with 5 gives 15, id 2 gives 25.
        // The list then shows both the order and the value passed on.
        void amount(int a) { order->push_back(id * 10 + a); }
    } first{&order, 1}, second{&order, 2};
    Announcer::OnAmount.subscribe(&first, &Tagged::amount);
    Announcer::OnAmount.subscribe(&second, &Tagged::amount);
    Announcer::OnAmount.raise(5);
    EXPECT_EQ(order, (std::vector<int>{15, 25}));
}

TEST_F(Events, HandlerRemovedDuringARaiseStillRunsInThatRaise) {
    Listener victim;
    struct Remover {
        Listener* victim;
        void handle() { Announcer::OnSomething.unsubscribe(victim, &Listener::handle); }
    } remover{&victim};
    // Subscribed ahead of the victim, so the removal happens before the victim's turn in the same
    // raise. The victim still runs because a raise works through a snapshot; the second raise no
    // longer reaches it.
    Announcer::OnSomething.subscribe(&remover, &Remover::handle);
    Announcer::OnSomething.subscribe(&victim, &Listener::handle);
    Announcer::OnSomething.raise();
    EXPECT_EQ(victim.calls, 1);
    Announcer::OnSomething.raise();
    EXPECT_EQ(victim.calls, 1);
}

class SubscribingComponent : public Component {
public:
    // Shared by all instances, so it counts handler runs across entities and has to be set back to
    // zero at the start of a test.
    static inline int calls = 0;
    void onEnable() override { Announcer::OnSomething.subscribe(this, &SubscribingComponent::handle); }
    void onDisable() override { Announcer::OnSomething.unsubscribe(this, &SubscribingComponent::handle); }
    void handle() { ++calls; }
};

class SceneEvents : public EngineFixture {
protected:
    // The engine fixture is torn down first and the events are emptied last, so a subscription
    // left over from that teardown does not reach the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        Announcer::OnSomething = Event<>();
    }
};

TEST_F(SceneEvents, HandlersOfALeftSceneAreNotReachedButKeptOnesAre) {
    SubscribingComponent::calls = 0;
    engine.scenes().registerScene("Other", [](Scene&) {});
    loadScene("Level", [](Scene& s) {
        s.createEntity("local").addComponent<SubscribingComponent>();
        s.createEntity("kept").addComponent<SubscribingComponent>();
    });
    keepAcrossLoads(*engine.scenes().active().entities()[1]);
    Announcer::OnSomething.raise();
    EXPECT_EQ(SubscribingComponent::calls, 2);
    Scenes::load("Other");
    runFrames(1);
    Announcer::OnSomething.raise();
    // The first raise reached both components, the second only the kept one: 2 + 1 = 3. The other
    // took itself off the event in its onDisable during the load.
    EXPECT_EQ(SubscribingComponent::calls, 3);
    EXPECT_EQ(Announcer::OnSomething.subscriberCount(), 1u);
}

TEST_F(SceneEvents, ForgottenUnsubscribeOfADestroyedOwnerIsSkippedNotCalled) {
    // Has no onDisable, so its subscription is still listed after the load has destroyed it. The
    // event itself has to notice that the owner is gone.
    struct Careless : Component {
        int* calls;
        void onEnable() override { Announcer::OnSomething.subscribe(this, &Careless::handle); }
        void handle() { ++*calls; }
    };
    int calls = 0;
    engine.scenes().registerScene("Other", [](Scene&) {});
    loadScene("Level", [&](Scene& s) { s.createEntity("c").addComponent<Careless>().calls = &calls; });
    Scenes::load("Other");
    runFrames(1);
    Announcer::OnSomething.raise();  // must not touch the freed component
    EXPECT_EQ(calls, 0);
}

}  // namespace
