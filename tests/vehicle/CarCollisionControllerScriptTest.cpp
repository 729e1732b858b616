// The car's contact watcher: which tags raise which event, and the log line when nobody listens.
#include <gtest/gtest.h>

#include "support/LevelFixture.h"
#include "vehicle/CarCollisionControllerScript.h"

using namespace platform;
using testing_support::RaiseCounter;
using Watcher = CarCollisionControllerScript;

namespace {

TEST(CarCollisionWatcher, OnlyDestinationTriggersCountAsMarkers) {
    RaiseCounter reached(Watcher::OnDestinationReached);
    RaiseCounter left(Watcher::OnDestinationLeft);
    // The last two differ from the real tag only by case and by a trailing space, so the match has
    // to be exact.
    for (const char* tag : {"Untagged", "Player", "parked_car", "destination", "Destination "}) {
        Watcher::triggerEntered(tag);
        Watcher::triggerLeft(tag);
    }
    EXPECT_EQ(reached.count, 0);
    EXPECT_EQ(left.count, 0);
    Watcher::triggerEntered("Destination");
    // A second entry with no leave in between counts again: the watcher does not pair entries with
    // exits.
    Watcher::triggerEntered("Destination");
    Watcher::triggerLeft("Destination");
    EXPECT_EQ(reached.count, 2);
    EXPECT_EQ(left.count, 1);
}

TEST(CarCollisionWatcher, OnlyTaggedVehiclesRaiseTheBumpPrompt) {
    RaiseCounter prompts(Watcher::OnActionShowPrompt);
    // "vlc2" and "PARKED_CAR" are near misses that rule out matching by prefix or without regard
    // to case.
    for (const char* tag : {"Untagged", "Player", "Destination", "AiPlayerTrigger", "vlc2", "PARKED_CAR"})
        Watcher::collisionStarted(tag);
    EXPECT_EQ(prompts.count, 0);
    // AiCar appears twice because a repeated bump raises the event again, so three tags give four
    // prompts.
    for (const char* tag : {"parked_car", "vlc", "AiCar", "AiCar"}) Watcher::collisionStarted(tag);
    EXPECT_EQ(prompts.count, 4);
}

TEST(CarCollisionWatcher, AMarkerEntryWithNobodyListeningIsLoggedAndIgnored) {
    // No RaiseCounter is created in this test, so all three events are raised with no listener.
    log::Capture capture;
    Watcher::triggerEntered("Destination");
    Watcher::triggerLeft("Destination");
    Watcher::collisionStarted("parked_car");
    EXPECT_EQ(capture.count("OnDestinationReached null"), 1u);
    // The single line belongs to the entry; leaving a marker and bumping a car without a listener
    // log nothing.
    EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace
