// Slides a strip of side-by-side pages towards the page its scrollbar names (value 0: first,
// 1: last), easing over a fraction of a second so a page turn reads as motion. A page is as
// wide as the strip, which is as wide as the screen's shape makes it.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

class PageSlider : public platform::Component {
public:
    static constexpr float kEaseRate = 12.f;  // per second; ~0.25 s to settle

    platform::Ref<platform::Scrollbar> scrollbar;
    platform::Ref<platform::RectTransform> strip;

    // The first frame snaps to the page the screen opened on (after every start-up ran).
    void onFrame() override;

private:
    float target() const;
    bool placed_ = false;
    float shown_ = 0.f;  // the scrollbar value on screen, eased towards the scrollbar's
};
