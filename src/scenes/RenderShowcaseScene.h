// Show scenes for the renderer: a car on the parking lot with a marker, smoke, skid marks and a
// HUD ("RenderShowcase"), and the five player cars side by side ("CarLineup"). Used by the
// windowed smoke test, the screenshots and the render benchmark; no game rules run in them.
#pragma once

namespace platform {
class Scene;
}

namespace scenes {

void buildRenderShowcaseScene(platform::Scene& scene);
void buildCarLineupScene(platform::Scene& scene);

}  // namespace scenes
