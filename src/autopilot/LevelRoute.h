// The route of the level scene it sits in, handed over by the level builder so that an autopilot
// can drive it. Holds data only.
#pragma once

#include "autopilot/Route.h"
#include "platform/core/Component.h"

namespace autopilot {

class LevelRoute : public platform::Component {
public:
    explicit LevelRoute(Route route, int level) : route(std::move(route)), level(level) {}
    Route route;
    int level = 0;
};

}  // namespace autopilot
