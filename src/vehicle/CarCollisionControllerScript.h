// The player car's contact watcher: turns trigger and collision callbacks into three class-wide
// events (marker reached, marker left, bumped a vehicle). It decides nothing about the level.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class CarCollisionControllerScript : public platform::Component {
public:
    using DestinationReached = void();
    using DestinationLeft = void();
    using ActionShowPrompt = void();
    static inline platform::Event<> OnDestinationReached;
    static inline platform::Event<> OnDestinationLeft;
    static inline platform::Event<> OnActionShowPrompt;

    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& collision) override;

    // The same decisions, by the tag of the other object.
    static void triggerEntered(std::string_view otherTag);
    static void triggerLeft(std::string_view otherTag);
    static void collisionStarted(std::string_view otherTag);
};
