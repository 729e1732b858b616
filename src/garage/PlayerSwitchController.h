// The garage carousel: the car models are the direct children of this object, in car-index
// order, and exactly one of them is shown.
#pragma once

#include <vector>

#include "platform/core/Component.h"

class PlayerSwitchController : public platform::Component {
public:
    static constexpr int kLastIndex = 4;

    std::vector<platform::Ref<platform::Entity>> players;
    int count = 0;
    int selectionIndex = 0;
    platform::Ref<platform::Entity> leftArrow, rightArrow;

    void onStart() override;
    void onFrame() override;

    void ArrowRight();
    void ArrowLeft();
    void Select(int Index);
    // Opens on this model instead of the first, whether or not the carousel has started.
    void startOn(int index);
    // The model on display, if any.
    platform::Entity* shownModel() const;
};
