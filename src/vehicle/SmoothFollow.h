// The level camera: follows the stored player car from behind and above with damped yaw and
// height, after every other per-frame update, and keeps out of solid scenery on its way.
// Reads "playerNumber" once; never writes.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "vehicle/CameraClearance.h"

class SmoothFollow : public platform::Component {
public:
    std::vector<platform::Ref<platform::Entity>> targets;  // car index order 0..4
    platform::Ref<platform::Entity> target;
    float distance = 10.f;
    float height = 5.f;
    float rotationDamping = 0.f;
    float heightDamping = 0.f;
    // Set by the camera views: metres past the car, along its heading, that the camera looks at
    // (below 0, short of it, which puts the car higher in the picture).
    float lookAhead = 0.f;
    int playerNumber = 0;

    void onStart() override;
    void onLateFrame() override;

private:
    // The damped yaw and height are kept here rather than read back from the camera, which
    // the clearance may have pulled in and down.
    bool placed_ = false;
    float yaw_ = 0.f, height_ = 0.f;
    CameraClearance clearance_;
};
