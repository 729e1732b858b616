// The lifecycle and frame-order rules that every game component relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "support/TestSupport.h"

using namespace platform;
using testing_support::EngineFixture;

namespace {

using Journal = std::vector<std::string>;

// Writes "<name>.<hook>" for every hook it receives.
class Recorder : public Component {
public:
    // Holds the journal by reference, so several recorders write into one list and the order of
    // hooks between components can be compared.
    Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void onPhysicsStep() override { note("physics"); }
    void onLateFrame() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* hook) { journal_.push_back(name_ + "." + hook); }
    Journal& journal_;
    std::string name_;
};

// Picks out one recorder's hooks and strips the name, so "a.create" becomes "create". rfind at
// position 0 is a starts-with test, and the dot in the prefix keeps "b" from matching "b1.create".
std::vector<std::string> only(const Journal& j, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : j)
        if (e.rfind(name + ".", 0) == 0) out.push_back(e.substr(name.size() + 1));
    return out;
}

class EngineLifecycle : public EngineFixture {
protected:
    Journal journal;
};

TEST_F(EngineLifecycle, SceneLoadCreatesAndEnablesEverythingBeforeAnyStart) {
    loadScene("Fixture", [&](Scene& s) {
        s.createEntity("a").addComponent<Recorder>(journal, "a");
        Entity& b = s.createEntity("b");
        b.addComponent<Recorder>(journal, "b1");
        b.addComponent<Recorder>(journal, "b2");
    });
    // Create and enable come as a pair for each component, in the order of creation, and the
    // starts follow only after the last pair. An onStart can therefore count on the other active
    // components of the scene having been created.
    const Journal expected = {"a.create",  "a.enable", "b1.create", "b1.enable", "b2.create",
                              "b2.enable", "a.start",  "b1.start",  "b2.start"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineLifecycle, ActiveSceneNameIsKnownWhileComponentsAreCreated) {
    std::string seen;
    // Reads the name in onCreate, the first hook a component gets, so the name has to be set
    // before the load creates anything.
    struct NameReader : Component {
        std::string& out;
        explicit NameReader(std::string& o) : out(o) {}
        void onCreate() override { out = Scenes::activeName(); }
    };
    loadScene("parking_lot_level03", [&](Scene& s) { s.createEntity("x").addComponent<NameReader>(seen); });
    EXPECT_EQ(seen, "parking_lot_level03");
}

TEST_F(EngineLifecycle, InactiveEntityIsCreatedOnFirstActivationAndStartsBeforeItsFirstFrame) {
    Entity* late = nullptr;
    loadScene("Fixture", [&](Scene& s) {
        late = &s.createEntity("late");
        late->addComponent<Recorder>(journal, "late");
        // Switched off while the scene is still being built, before any hook has run, so even
        // onCreate has to wait for the activation.
        late->setActive(false);
    });
    runFrames(2);
    EXPECT_TRUE(only(journal, "late").empty());
    late->setActive(true);
    // Activation calls create and enable at once, inside setActive(); start is left to the next
    // frame.
    EXPECT_EQ(only(journal, "late"), (std::vector<std::string>{"create", "enable"}));
    runFrames(1);
    const auto hooks = only(journal, "late");
    // Guards the index below: create, enable and start come first, and at least one frame hook
    // must follow.
    ASSERT_GE(hooks.size(), 4u);
    EXPECT_EQ(hooks[2], "start");
    // Going off and on again may repeat disable and enable, but create and start happen once in a
    // component's life.
    late->setActive(false);
    late->setActive(true);
    const auto again = only(journal, "late");
    EXPECT_EQ(std::count(again.begin(), again.end(), "create"), 1);
    EXPECT_EQ(std::count(again.begin(), again.end(), "start"), 1);
}

TEST_F(EngineLifecycle, FrameRunsPhysicsThenFrameThenLate) {
    loadScene("Fixture", [&](Scene& s) { s.createEntity("a").addComponent<Recorder>(journal, "a"); });
    journal.clear();
    // Physics runs in fixed steps of 0.02 seconds, so this frame holds exactly one step.
    engine.frame(0.02);
    EXPECT_EQ(journal, (Journal{"a.physics", "a.frame", "a.late"}));
    journal.clear();
    engine.frame(0.01);  // not enough accumulated for a step
    EXPECT_EQ(journal, (Journal{"a.frame", "a.late"}));
}

TEST_F(EngineLifecycle, DeactivatingAParentDisablesChildrenAndDisabledComponentsGetNoCalls) {
    Entity* parent = nullptr;
    loadScene("Fixture", [&](Scene& s) {
        parent = &s.createEntity("parent");
        Entity& child = s.createEntity("child", parent);
        child.addComponent<Recorder>(journal, "child");
    });
    journal.clear();
    // Only the parent is switched, yet the child's disable arrives at once, before any frame has
    // run.
    parent->setActive(false);
    EXPECT_EQ(journal, (Journal{"child.disable"}));
    runFrames(3);
    EXPECT_EQ(journal, (Journal{"child.disable"}));
}

TEST_F(EngineLifecycle, SceneLoadRequestedMidFrameHappensAfterTheFrame) {
    // Notes the active scene's name right after asking for the load and again in the late hook, to
    // show that the old scene stays active for the rest of the frame.
    struct Loader : Component {
        Journal& j;
        explicit Loader(Journal& jj) : j(jj) {}
        void onFrame() override {
            Scenes::load("Second");
            j.push_back("after-request:" + Scenes::activeName());
        }
        void onLateFrame() override { j.push_back("late:" + Scenes::activeName()); }
    };
    engine.scenes().registerScene("Second",
                                  [&](Scene& s) { s.createEntity("b").addComponent<Recorder>(journal, "b"); });
    loadScene("First", [&](Scene& s) { s.createEntity("loader").addComponent<Loader>(journal); });
    engine.frame(0.01);
    EXPECT_EQ(journal, (Journal{"after-request:First", "late:First", "b.create", "b.enable", "b.start"}));
    EXPECT_EQ(engine.scenes().activeName(), "Second");
}

TEST_F(EngineLifecycle, KeptEntitiesSurviveLoadsWithoutBeingDisabled) {
    engine.scenes().registerScene("Next", [](Scene& s) { s.createEntity("plain"); });
    loadScene("First", [&](Scene& s) {
        Entity& kept = s.createEntity("kept");
        kept.setTag("AUDIO");
        kept.addComponent<Recorder>(journal, "kept");
        s.createEntity("gone").addComponent<Recorder>(journal, "gone");
    });
    // Marked as kept before the load is asked for; the journal is then cleared so that only the
    // hooks around the load are left in it.
    keepAcrossLoads(*findWithTag("AUDIO"));
    journal.clear();
    Scenes::load("Next");
    runFrames(1);
    // The load waits for the end of the next frame, so both entities still get frame and late.
    // After that the kept one hears nothing, not even a disable and enable, while the other is
    // disabled and destroyed.
    EXPECT_EQ(only(journal, "kept"), (std::vector<std::string>{"frame", "late"}));
    EXPECT_EQ(only(journal, "gone"), (std::vector<std::string>{"frame", "late", "disable", "destroy"}));
    EXPECT_TRUE(findWithTag("AUDIO"));
    EXPECT_FALSE(findByName("gone"));
}

TEST_F(EngineLifecycle, EntityKeptFromOnCreateDoesNotHideItsSiblingFromTheLoad) {
    // Takes its entity out of normal scene ownership in the middle of the load. The sibling
    // created after it must still get its hooks, each exactly once.
    struct KeepSelf : Component {
        void onCreate() override { keepAcrossLoads(entity()); }
    };
    loadScene("Startup", [&](Scene& s) {
        s.createEntity("ads").addComponent<KeepSelf>();
        s.createEntity("next").addComponent<Recorder>(journal, "next");
    });
    EXPECT_EQ(only(journal, "next"), (std::vector<std::string>{"create", "enable", "start"}));
}

TEST_F(EngineLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
    Ref<Entity> victim;
    loadScene("Fixture", [&](Scene& s) {
        Entity& e = s.createEntity("victim");
        s.createEntity("child", &e).addComponent<Recorder>(journal, "child");
        victim = Ref<Entity>(&e);
    });
    journal.clear();
    // Only asks for the destruction: the reference holds until the frame ends, and the child still
    // gets that frame's hooks before its disable and destroy.
    destroy(*victim);
    EXPECT_TRUE(victim);
    engine.frame(0.01);
    EXPECT_FALSE(victim);
    EXPECT_EQ(journal, (Journal{"child.frame", "child.late", "child.disable", "child.destroy"}));
}

TEST_F(EngineLifecycle, LookupsSkipInactiveEntitiesAndComeBackEmpty) {
    loadScene("Fixture", [&](Scene& s) {
        // Carries both the name and the tag looked for below, so only its being inactive can make
        // those two lookups come back empty. No Recorder exists in this scene at all.
        Entity& a = s.createEntity("SceneManager");
        a.setTag("POINT");
        a.setActive(false);
    });
    EXPECT_FALSE(findWithTag("POINT"));
    EXPECT_FALSE(findByName("SceneManager"));
    EXPECT_FALSE(findComponent<Recorder>());
    EXPECT_FALSE(findServiceWithTag<Recorder>("ADS"));
}

TEST_F(EngineLifecycle, TimeScaleZeroStopsPhysicsStepsButFramesCount) {
    loadScene("Fixture", [&](Scene& s) { s.createEntity("a").addComponent<Recorder>(journal, "a"); });
    Time::setTimeScale(0.f);
    journal.clear();
    const auto frames = Time::frameCount();
    const double now = Time::now();
    // At normal speed these 30 frames of 0.02 seconds would bring 30 physics steps. Frames are
    // still counted, but the scaled clock stands still.
    runFrames(30, 0.02);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.physics"), 0);
    EXPECT_EQ(Time::frameCount(), frames + 30);
    EXPECT_DOUBLE_EQ(Time::now(), now);
}

TEST_F(EngineLifecycle, FrameDeltaIsClampedSoAStallDoesNotFloodPhysics) {
    loadScene("Fixture", [&](Scene& s) { s.createEntity("a").addComponent<Recorder>(journal, "a"); });
    journal.clear();
    // A stall of 3 seconds is cut to 0.1, which gives 0.1 / 0.02 = 5 steps instead of 150.
    engine.frame(3.0);
    EXPECT_FLOAT_EQ(Time::delta(), 0.1f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.physics"), 5);
}

}  // namespace
