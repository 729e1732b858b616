// Trail point recording.
#include "platform/render/Trail.h"

#include "platform/core/Entity.h"

namespace platform {

void Trail::onLateFrame() {
    if (!emitting) return;
    const Vec3 p = transform().drawnPosition();  // under the wheel as drawn this frame
    if (!points_.empty() && glm::distance(points_.back(), p) < minVertexDistance) return;
    if (points_.size() >= maxPoints) points_.erase(points_.begin());
    points_.push_back(p);
}

}  // namespace platform
