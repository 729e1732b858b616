// The route the level's file gives, kept with the level scene so that whoever drives the level
// by itself (the autopilot, tests) drives the same path the level was designed with. Data only.
#pragma once

#include "level/Route.h"
#include "platform/core/Component.h"

namespace level {

class LevelRoute : public platform::Component {
public:
    explicit LevelRoute(Route route, int level) : route(std::move(route)), level(level) {}
    Route route;
    int level = 0;
};

}  // namespace level
