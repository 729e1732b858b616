// Assembles the level-play side of a level scene: the "SceneManager" controller, the HUD canvas
// with every panel, text and button the level components use, the driving controls of both
// layouts, the instructor prompts, the points counter ("POINT"), the pointer arrow and the
// destination markers. Level builders call addMarker for each marker, then addLevelRig once,
// after the five cars exist. It builds no cars, camera or environment; it gives each car the
// collision watcher if it has none.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

class SceneManagerScript;
class CanvasManagerScript;
class UIButtonController;
class PointController;
class CharDamageController;
class PointAtScript;
class DrivingInput;

namespace level {

// The level's start as its file gives it, and the scene's things the rig works with.
struct LevelSpec : LevelStart {
    LevelSpec() = default;
    explicit LevelSpec(const LevelStart& start) : LevelStart(start) {}

    std::array<platform::Entity*, 5> players{};  // roster order; index 3 is the police car
    std::vector<platform::Entity*> markers;      // driving order; the last is the parking spot
    // The pointer arrow becomes a child of this (the chase camera, say); at the origin when null.
    platform::Entity* pointerMount = nullptr;
    platform::Vec3 pointerOffset{0.f, 1.1f, 7.5f};
};

// What the rig built. Valid while the scene lives; for builders, tests and automation.
struct LevelRig {
    SceneManagerScript* sceneManager = nullptr;
    CanvasManagerScript* hud = nullptr;
    UIButtonController* controls = nullptr;
    PointController* points = nullptr;
    CharDamageController* damage = nullptr;
    PointAtScript* pointer = nullptr;
    DrivingInput* driving = nullptr;  // what every device drives with, on the canvas
    platform::Entity* canvas = nullptr;
    // Control layout 0.
    platform::Entity* accelerator = nullptr;
    platform::Entity* reverse = nullptr;
    platform::Entity* steeringWheel = nullptr;
    platform::Entity* brake = nullptr;
    // Control layout 1 (inside the controlLeft group).
    platform::Entity* acceleratorLeft = nullptr;
    platform::Entity* reverseLeft = nullptr;
    platform::Entity* steeringWheelLeft = nullptr;
    platform::Entity* brakeLeft = nullptr;
};

// A destination marker: tagged "Destination", a glowing pad with a trigger volume, hidden
// until the controller shows it.
platform::Entity& addMarker(platform::Scene& scene, const LevelMarker& marker, const std::string& name);
// The volume a car drives into: a trigger standing on the footprint (width, length), tall enough
// for any car.
void addGroundTrigger(platform::Entity& entity, platform::Vec2 footprint);

LevelRig addLevelRig(platform::Scene& scene, const LevelSpec& spec);

}  // namespace level
