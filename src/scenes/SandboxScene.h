// A small scene for smoke runs of the engine: a few spinning objects.
#pragma once

namespace platform {
class Scene;
}

namespace scenes {

void buildSandboxScene(platform::Scene& scene);

}  // namespace scenes
