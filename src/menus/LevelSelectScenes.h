// "Level" (levels 1-20 in two pages of ten with paging arrows) and "Level_London" (21-30):
// level buttons with their numbers, padlocks, stars and unlock animation.
#pragma once

namespace platform {
class Scene;
}

namespace menus {

void buildLevelSelectScene(platform::Scene& scene);
void buildLondonLevelSelectScene(platform::Scene& scene);

}  // namespace menus
