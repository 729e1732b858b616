// Contact callbacks to level events. No de-duplication: every entry and every new contact counts.
#include "vehicle/CarCollisionControllerScript.h"

#include <array>

#include "platform/core/Log.h"

namespace {
constexpr std::string_view kDestinationTag = "Destination";
constexpr std::array<std::string_view, 3> kVehicleTags = {"parked_car", "vlc", "AiCar"};
}  // namespace

void CarCollisionControllerScript::triggerEntered(std::string_view otherTag) {
    if (otherTag != kDestinationTag) return;
    if (OnDestinationReached.hasSubscribers()) OnDestinationReached.raise();
    else platform::log::info("OnDestinationReached null");
}

void CarCollisionControllerScript::triggerLeft(std::string_view otherTag) {
    if (otherTag == kDestinationTag && OnDestinationLeft.hasSubscribers()) OnDestinationLeft.raise();
}

void CarCollisionControllerScript::collisionStarted(std::string_view otherTag) {
    for (std::string_view tag : kVehicleTags) {
        if (otherTag != tag) continue;
        if (OnActionShowPrompt.hasSubscribers()) OnActionShowPrompt.raise();
        return;
    }
}
