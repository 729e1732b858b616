// "Environment": the two environments with their star totals, and the way back to the menu.
#pragma once

namespace platform {
class Scene;
}

namespace scenes {

void buildEnvironmentScene(platform::Scene& scene);

}  // namespace scenes
