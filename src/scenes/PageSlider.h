// Slides a strip of side-by-side pages towards the page its scrollbar names (value 0: first,
// 1: last), easing over a fraction of a second so a page turn reads as motion.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

class PageSlider : public platform::Component {
public:
    static constexpr float kEaseRate = 12.f;  // per second; ~0.25 s to settle

    platform::Ref<platform::Scrollbar> scrollbar;
    platform::Ref<platform::RectTransform> strip;
    float travel = 1280.f;  // strip offset between value 0 and value 1

    // The first frame snaps to the page the screen opened on (after every start-up ran).
    void onFrame() override;

private:
    float target() const;
    bool placed_ = false;
};
