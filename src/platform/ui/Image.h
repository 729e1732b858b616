// A coloured rectangle or sprite. Hidden when the component is disabled or its entity inactive.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

namespace platform {

class Image : public Component {
public:
    Image() = default;
    explicit Image(Sprite sprite, Color color = {}) : sprite(std::move(sprite)), color(color) {}
    Sprite sprite;
    Color color{1.f, 1.f, 1.f, 1.f};
    bool raycastTarget = true;    // takes pointer presses
    bool preserveAspect = false;  // a sprite keeps its shape, fitted and centred in the rectangle
};

}  // namespace platform
