// A computer car's release zone: a trigger volume on the road that passes the player's arrival
// on to the waiting car, as if the car's own sensor had felt the player. It is not parented to
// the car, so it stays on the road when the car drives off.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class CarAIControl;

namespace level {

class TrafficRelease : public platform::Component {
public:
    platform::Ref<CarAIControl> car;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace level
