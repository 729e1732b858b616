// Mesh bounds.
#include "platform/render/Mesh.h"

namespace platform {

// Grows one box over all vertices, seeded from the first so the origin isn't pulled in; no
// vertices gives zero bounds.
void Mesh::computeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vec3(0.f);
        return;
    }
    boundsMin = boundsMax = vertices.front().position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

}  // namespace platform
