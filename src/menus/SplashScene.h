// "SplashScene": the main menu with its settings page, the rating prompt and, on the very first
// visit, the instructor choice.
#pragma once

namespace platform {
class Scene;
}

namespace menus {

void buildSplashScene(platform::Scene& scene);

}  // namespace menus
