// Uniform shrink from the parent's current rectangle.
#include "platform/ui/FitInParent.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace platform {

// Finds the largest uniform scale, at most 1, that fits the layout into its parent, and applies it
// to x and y. The tighter axis decides: size 1200x600 in room 960x720 gives 0.8. Margins that use
// up the room give 0.
float FitInParent::scale() const {
    const Entity* parent = entity().parent();
    const RectTransform* rect = parent ? parent->getComponent<RectTransform>() : nullptr;
    const Vec2 room = (rect ? rect->referenceRect().size() : SafeArea::referenceSize()) - 2.f * margin;
    float s = 1.f;
    for (int axis = 0; axis < 2; ++axis)
        if (size[axis] > 0.f) s = std::min(s, std::max(room[axis], 0.f) / size[axis]);
    return s;
}

void FitInParent::fit() {
    const float s = scale();
    transform().setLocalScale({s, s, 1.f});
}

}  // namespace platform
