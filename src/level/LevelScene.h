// The thirty level scenes, "parking_lot_level01" ... "parking_lot_level30", all built by one
// builder from data/levels. A broken file never crashes the game: the builder logs the loader's
// message and sends the player back to the level select the level belongs to.
#pragma once

#include <filesystem>

#include "level/LevelFile.h"

namespace platform {
class Scene;
class SceneManager;
}  // namespace platform

namespace level {

void registerLevelScenes(platform::SceneManager& scenes, const std::filesystem::path& directory = levelsDirectory());

// Builds level `number` (1-30) from `directory` into `scene`. False when its file is broken: the
// scene then stays empty and the level select has been asked for.
bool buildLevelScene(platform::Scene& scene, int number, const std::filesystem::path& directory);

// The level select a level returns to: "Level" for 1-20, "Level_London" for 21-30.
const char* levelSelectOf(int number);

}  // namespace level
