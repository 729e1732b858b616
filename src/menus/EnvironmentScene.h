// "Environment": the two environments with their star totals, and the way back to the menu.
#pragma once

namespace platform {
class Scene;
}

namespace menus {

void buildEnvironmentScene(platform::Scene& scene);

}  // namespace menus
