// "Startup": the first scene of a run. It creates the run's music and ad objects, shows the
// title card and fades to black into the main menu.
#pragma once

namespace platform {
class Scene;
}

namespace menus {

void buildStartupScene(platform::Scene& scene);

}  // namespace menus
