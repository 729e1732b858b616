// Whether a destination marker is drawn, apart from whether it is in the world: a marker that is
// undrawn but active keeps its trigger volume, so a car leaving it still raises the exit.
#pragma once

namespace platform {
class Entity;
}

namespace level {

void setMarkerDrawn(platform::Entity& marker, bool drawn);
bool markerDrawn(const platform::Entity& marker);

}  // namespace level
