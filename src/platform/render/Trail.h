// A ribbon left on the ground behind a moving entity (skid marks). While emitting it records a
// point each time the entity has moved far enough; the points stay where they were laid.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Trail : public Component {
public:
    float width = 0.22f;
    float minVertexDistance = 0.1f;
    std::size_t maxPoints = 512;
    Color color{0.08f, 0.08f, 0.08f, 0.8f};
    bool emitting = true;

    const std::vector<Vec3>& points() const { return points_; }
    void clear() { points_.clear(); }

    void onLateFrame() override;

private:
    std::vector<Vec3> points_;
};

}  // namespace platform
