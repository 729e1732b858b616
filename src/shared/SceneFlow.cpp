// The load itself happens at the end of the frame.
#include "shared/SceneFlow.h"

#include "platform/core/Clock.h"
#include "platform/core/Scenes.h"

namespace shared {

void leaveTo(const std::string& scene) {
    platform::Scenes::load(scene);
    platform::Time::setTimeScale(1.f);
}

}  // namespace shared
