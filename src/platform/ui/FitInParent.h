// Shrinks its element uniformly, never past its designed size, so that a layout `size`
// reference pixels big fits inside its parent's rectangle less `margin` on each side. Layouts
// are designed on the 16:9 reference screen; on a narrower screen (a 4:3 tablet) a row that
// would run off the edges is drawn smaller instead, round things staying round. Refitted every
// frame, so a window that changes shape refits at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class FitInParent : public Component {
public:
    Vec2 size{100.f, 100.f};  // 0 on an axis: that axis never limits the fit
    Vec2 margin{0.f, 0.f};

    void onStart() override { fit(); }
    void onLateFrame() override { fit(); }
    // The scale it would apply now (1 when the layout fits as designed).
    float scale() const;

private:
    void fit();
};

}  // namespace platform
