// The game's cars: five player cars, traffic, the taxi and the bus, built from MeshBuilder
// shapes. Bodies share four material slots so the paint only ever touches slot 0.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {
class Entity;
}

namespace content {

using platform::Color;
using platform::Vec3;

// Material slots of every car body mesh. The paint goes into slot 0.
inline constexpr std::size_t kCarPaintSlot = 0;   // body panels: the player's colour
inline constexpr std::size_t kCarTrimSlot = 1;    // bumpers, grille, chrome, plates (vertex coloured)
inline constexpr std::size_t kCarGlassSlot = 2;   // tinted windows (translucent)
inline constexpr std::size_t kCarLightsSlot = 3;  // head, tail and police lamps (emissive)
inline constexpr std::size_t kCarSlotCount = 4;

// Wheel order everywhere: front-left, front-right, rear-left, rear-right.
inline constexpr std::array<const char*, 4> kWheelNames{"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

struct CarModel {
    std::string name;
    platform::MeshHandle body;             // origin on the ground under the car's centre, nose towards +Z
    platform::MeshHandle wheel;            // centred on its hub, axle along X
    std::array<Vec3, 4> wheelPositions{};  // hub centres in the car's space
    float wheelRadius = 0.33f;
    float wheelWidth = 0.22f;
    Vec3 boundsCenter{0.f};  // a box around the body, for colliders
    Vec3 boundsSize{1.f};
    Color defaultPaint{0.76f, 0.f, 0.f, 1.f};

    // Fresh material instances for one car, slot order as above.
    std::vector<platform::Material> bodyMaterials(Color paint) const;
    std::vector<platform::Material> bodyMaterials() const { return bodyMaterials(defaultPaint); }
    std::vector<platform::Material> wheelMaterials() const;
};

namespace models {

inline constexpr int kPlayerCarCount = 5;
inline constexpr int kBettles = 0, kMustank = 1, kPontiac = 2, kPolice = 3, kLambo = 4;
// 0 Bettles (rounded small car), 1 Mustank (long muscle car), 2 Pontiac (classic saloon),
// 3 Police (saloon with a light bar), 4 Lambo (low wedge). Out-of-range indices clamp.
const CarModel& playerCar(int index);

inline constexpr int kTrafficCarCount = 4;
// Plain hatchbacks, estates and vans for parked and computer-driven cars; the variant wraps.
const CarModel& trafficCar(int variant);
const CarModel& cityBus();
const CarModel& taxi();
// By level-file model name ("bettles", "van", "bus", ...); a hatchback for any other name.
const CarModel& carModel(std::string_view model);

// Entities of a car's looks under `root`: "Body" with the body renderer and the four wheel
// entities named kWheelNames at their hub positions. Physics moves the wheel entities.
struct CarVisual {
    platform::Entity* body = nullptr;
    std::array<platform::Entity*, 4> wheels{};
};
CarVisual addCarVisual(platform::Entity& root, const CarModel& model, Color paint);
inline CarVisual addCarVisual(platform::Entity& root, const CarModel& model) {
    return addCarVisual(root, model, model.defaultPaint);
}

}  // namespace models
}  // namespace content
