// Every scene the game can load, by name, and the services created once per run.
#pragma once

namespace platform {
class SceneManager;
}

namespace scenes {

void registerAll(platform::SceneManager& scenes);
// The two objects kept across loads ("AUDIO", "ADS"), as the start-up scene creates them, for
// runs that start directly in a scene. Does nothing when they already exist.
void createPersistentServices();

}  // namespace scenes
