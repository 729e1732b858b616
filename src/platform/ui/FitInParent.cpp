// Uniform shrink from the parent's current rectangle.
#include "platform/ui/FitInParent.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace platform {

float FitInParent::scale() const {
    const Entity* parent = entity().parent();
    const RectTransform* rect = parent ? parent->getComponent<RectTransform>() : nullptr;
    const Vec2 room = (rect ? rect->referenceRect().size() : SafeArea::referenceSize()) - 2.f * margin;
    const Vec2 fits = glm::max(room, Vec2(0.f)) / glm::max(size, Vec2(1.f));
    return std::min({1.f, fits.x, fits.y});
}

void FitInParent::fit() {
    const float s = scale();
    transform().setLocalScale({s, s, 1.f});
}

}  // namespace platform
