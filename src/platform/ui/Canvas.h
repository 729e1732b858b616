// Root of a UI tree, laid out on a 1280x720 reference screen scaled to the window. Canvases
// draw in ascending sortOrder, after the 3D scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1280.f;
    static constexpr float kReferenceHeight = 720.f;
    int sortOrder = 0;
};

}  // namespace platform
