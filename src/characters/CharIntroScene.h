// "CharIntro": the chosen instructor's portrait and introduction, and the way back to the menu.
#pragma once

namespace platform {
class Scene;
}

namespace characters {

void buildCharIntroScene(platform::Scene& scene);

}  // namespace characters
