// Marker look switch.
#include "level/MarkerLook.h"

#include "platform/core/Entity.h"
#include "platform/render/MeshRenderer.h"

namespace level {

void setMarkerDrawn(platform::Entity& marker, bool drawn) {
    for (auto* look : marker.getComponentsInChildren<platform::MeshRenderer>(true)) look->setEnabled(drawn);
}

// A marker counts as drawn when it is active in the hierarchy and at least one of its renderers is
// enabled. An inactive marker, or one without renderers, reports false.
bool markerDrawn(const platform::Entity& marker) {
    if (!marker.activeInHierarchy()) return false;
    for (const auto* look : marker.getComponentsInChildren<platform::MeshRenderer>())
        if (look->enabled()) return true;
    return false;
}

}  // namespace level
