// The level camera: follows the stored player car from behind and above with damped yaw and
// height, after every other per-frame update. Reads "playerNumber" once; never writes.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"

class SmoothFollow : public platform::Component {
public:
    std::vector<platform::Ref<platform::Entity>> targets;  // car index order 0..4
    platform::Ref<platform::Entity> target;
    float distance = 10.f;
    float height = 5.f;
    float rotationDamping = 0.f;
    float heightDamping = 0.f;
    // Set by the camera views: degrees added to the car's heading, and metres past the car,
    // along the camera's heading, that the camera looks at.
    float yawOffset = 0.f;
    float lookAhead = 0.f;
    int playerNumber = 0;

    void onStart() override;
    void onLateFrame() override;
};
