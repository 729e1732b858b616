// Pages the basic level list between its halves (scrollbar value 0: levels 1-10, 1: 11-20)
// and opens it on the half the player last left a level from ("scrollRectLevel").
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"

class ScrollController : public platform::Component {
public:
    platform::Ref<platform::Scrollbar> Target;
    platform::Ref<platform::Button> TheOtherButton;
    platform::Ref<platform::Entity> leftArrow, rightArrow;
    float Step = 0.f;
    int scrollRect = 0;
    platform::Ref<platform::Button> rightButton, leftButton;

    void onStart() override;

    void Increment();
    void Decrement();

private:
    // False (and the error logged) when Target or TheOtherButton is missing.
    bool setUp() const;
    void turnPage(float direction);
};
