// Destroys its entity after a delay of game time; finished skid trails use it so they outlive
// the wheel that drew them. Never touches other entities.
#pragma once

#include "platform/core/Component.h"

class TimedDestroy : public platform::Component {
public:
    explicit TimedDestroy(float seconds = 0.f) : seconds(seconds) {}
    float seconds;
    void onStart() override;

private:
    platform::Routine countdown();
};
