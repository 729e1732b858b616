// Puts a car from the tuning table into a scene: the root entity with its body and compound
// colliders, four wheel colliders with their effects, the driving model and engine sound, and
// (for the player) the pedal component. Looks are minimal unless the caller adds them through
// `addLooks`. Parked cars are static scenery with indicator lamps: they cost nothing per step.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "content/CarModels.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "vehicle/CarTuning.h"

class CarController;

enum class CarRole {
    Player,    // drivable with the pedals (CarUserControlMobile); tag "Player"
    Computer,  // drivable; the caller adds CarAIControl or CarAIControlSplash; tag "AiCar"
    Parked,    // static body, six indicator lamps with ParkedCarsBlinkerController; tag "parked_car"
};

struct CarBuildOptions {
    CarRole role = CarRole::Player;
    std::string name;  // entity name; the tuning's display name when empty
    std::string tag;   // the role's tag when empty
    platform::Vec3 position{0.f};
    float yaw = 0.f;
    platform::Entity* parent = nullptr;
    // Adds the car's looks under `root` and returns its four wheel entities (front-left,
    // front-right, rear-left, rear-right), which the driving model then moves. When empty the
    // car gets a "Body" entity with an empty MeshRenderer and four empty wheel entities.
    std::function<std::array<platform::Entity*, 4>(platform::Entity& root)> addLooks;  // see modelLooks
};

// Names of the wheel entities built here (visible wheels; colliders add "Collider").
inline constexpr const auto& kCarWheelNames = content::kWheelNames;

platform::Entity& buildCar(platform::Scene& scene, const CarTuning& tuning, const CarBuildOptions& options = {});

// Looks for `addLooks` from the game's car meshes: the model that matches the tuning's name,
// painted `paint` (the model's own colour when empty).
using CarLooks = std::function<std::array<platform::Entity*, 4>(platform::Entity& root)>;
CarLooks modelLooks(const CarTuning& tuning, std::optional<platform::Color> paint = std::nullopt);

// The clip of that name from the game's sound library; a silent stand-in of `seconds` when
// there is no library (tests, tools).
platform::AudioClipHandle vehicleClip(std::string_view name, float seconds = 1.f);
