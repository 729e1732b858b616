// Keeps the main menu's computer cars coming: a car that has driven past the end of the street
// is put back at its start, at rest, facing its way again. Scene decoration only.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class StreetLoop : public platform::Component {
public:
    struct Lane {
        platform::Ref<platform::Entity> car;
        platform::Vec3 start{0.f};
        float yaw = 0.f;           // 0 drives towards +Z, 180 towards -Z
        float endDistance = 50.f;  // how far from its start the car may drive before it is put back
    };
    std::vector<Lane> lanes;

    void onFrame() override;
};
