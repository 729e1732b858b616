// Finding the engine's systems: by their own type or an interface they implement, null when none
// is installed, each engine its own.
#include <gtest/gtest.h>

#include "content/HouseAds.h"
#include "platform/ads/OfflineAdNetwork.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/SafeArea.h"

using namespace platform;

namespace {

// A system other code might derive from without making it an interface.
class PlainBase : public EngineSystem {};
class DerivedFromPlain : public PlainBase {};
class NeverInstalled : public EngineSystem {};

// The game's own set of systems, in the game's order, with two ads backends.
class InstalledSystems : public ::testing::Test {
protected:
    InstalledSystems()
        : prefs(engine.addSystem<PreferenceStore>()),
          world(engine.addSystem<PhysicsWorld>()),
          area(engine.addSystem<SafeArea>()),
          input(engine.addSystem<InputSystem>()),
          scripted(engine.addSystem<ads::ScriptedAds>()),
          network(engine.addSystem<ads::OfflineAdNetwork>(content::houseAds())),
          derived(engine.addSystem<DerivedFromPlain>()) {}
    Engine engine;
    PreferenceStore& prefs;
    PhysicsWorld& world;
    SafeArea& area;
    InputSystem& input;
    ads::ScriptedAds& scripted;
    ads::OfflineAdNetwork& network;
    DerivedFromPlain& derived;
};

TEST_F(InstalledSystems, EachIsFoundByItsTypeAndTheInterfacesItImplements) {
    const Engine& e = engine;
    EXPECT_EQ(e.system<PreferenceStore>(), &prefs);
    EXPECT_EQ(e.system<const PreferenceStore>(), &prefs);
    EXPECT_EQ(e.system<PhysicsWorld>(), &world);
    EXPECT_EQ(e.system<SafeArea>(), &area);
    EXPECT_EQ(e.system<InputSystem>(), &input);
    EXPECT_EQ(e.system<ads::ScriptedAds>(), &scripted);
    EXPECT_EQ(e.system<ads::OfflineAdNetwork>(), &network);
    EXPECT_EQ(e.system<DerivedFromPlain>(), &derived);
    // The window hands its events to the input system through its second base: the pointer
    // must be that base's, not the system's start.
    SdlEventSink* sink = e.system<SdlEventSink>();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink, static_cast<SdlEventSink*>(&input));
    // Two backends fill one interface: the first installed serves.
    EXPECT_EQ(e.system<ads::AdsBackend>(), static_cast<ads::AdsBackend*>(&scripted));
    EXPECT_EQ(ads::findAdsSdk(), &scripted.sdk());
}

TEST_F(InstalledSystems, WhatIsNotInstalledIsNull) {
    EXPECT_EQ(engine.system<ClipLibrary>(), nullptr);
    EXPECT_EQ(engine.system<NeverInstalled>(), nullptr);
    // A base that does not name itself an interface finds nothing, though a system derived from
    // it is installed: the lookup reads a slot, it does not try each system in turn.
    EXPECT_EQ(engine.system<PlainBase>(), nullptr);
}

TEST(EngineSystems, EachEngineHasItsOwn) {
    Engine outer;
    PhysicsWorld& outerWorld = outer.addSystem<PhysicsWorld>();
    {
        Engine inner;
        inner.addSystem<SafeArea>();
        EXPECT_EQ(inner.system<PhysicsWorld>(), nullptr);
        EXPECT_EQ(PhysicsWorld::current(), nullptr);
        PhysicsWorld& innerWorld = inner.addSystem<PhysicsWorld>();
        EXPECT_EQ(PhysicsWorld::current(), &innerWorld);
    }
    EXPECT_EQ(PhysicsWorld::current(), &outerWorld);
    EXPECT_EQ(outer.system<SafeArea>(), nullptr);
}

}  // namespace
