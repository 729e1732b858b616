// "Garage": the five cars on a turntable under an orbiting camera, one swatch page per car with
// its select and video buttons, the star total, and the fades in and out.
#pragma once

namespace platform {
class Scene;
}

namespace garage {

void buildGarageScene(platform::Scene& scene);

}  // namespace garage
