// The level files (data/levels/levelNN.json, format in data/levels/README.md) and the two
// environment layouts they stand in. Loading never throws and never crashes on bad content:
// a broken file gives one message naming the file and the field.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/Route.h"
#include "platform/core/Math.h"

namespace level {

enum class Environment { ParkingLot, City };

// A destination marker. A level file always gives its size; the default is a bay's.
struct LevelMarker {
    platform::Vec3 position{0.f};
    float yaw = 0.f;                  // degrees; the pointer takes this heading on its first turn
    platform::Vec2 size{2.6f, 5.2f};  // width (local x) and length (local z), metres
};

struct LevelCar {
    std::string model;
    platform::Color32 color{};
    platform::Vec3 position{0.f};
    float yaw = 0.f;
};

// A box on the ground: a trigger zone or a solid prop.
struct LevelBox {
    std::string kind;  // zone tag ("StopAiCar", "AiPlayerTrigger") or prop kind ("lamp", ...)
    platform::Vec3 position{0.f};
    float yaw = 0.f;
    platform::Vec3 size{1.f};  // width, height, length
};

struct LevelComputerCar {
    LevelCar car;
    platform::Vec3 target{0.f};
    float targetYaw = 0.f;
    bool stopAtTarget = true;
    LevelBox release;  // the player entering this box sets the car going
};

// A flat painted or paved area, drawn but not solid.
struct LevelSurface {
    std::string kind;  // "asphalt", "pavement", "grass", "road", "line", "crossing", "bays" (a row of bays)
    platform::Vec3 position{0.f};
    float yaw = 0.f;
    platform::Vec2 size{1.f};
    int count = 1;  // bays in a row of bays
};

// How a level begins: the minutes on its clock and where the player's car stands.
struct LevelStart {
    float levelTime = 10.f;  // minutes
    platform::Vec3 startPosition{0.f};
    float startYaw = 0.f;  // degrees
};

struct LevelData : LevelStart {
    int number = 0;
    std::string file;
    Environment environment = Environment::ParkingLot;
    std::string title;
    std::vector<LevelMarker> markers;
    std::vector<LevelCar> parkedCars;
    std::vector<LevelComputerCar> computerCars;
    std::vector<LevelBox> zones;
    std::vector<LevelCar> vehicles;
    std::vector<LevelBox> props;
    level::Route route;
};

// What an environment file holds: the shared ground, paint and furniture of every level in it.
struct EnvironmentData {
    std::string file;
    platform::Vec2 groundMin{0.f}, groundMax{0.f};  // x, z
    std::vector<LevelSurface> surfaces;
    std::vector<LevelBox> props;
};

// How much a level (or environment) file may hold: each bound keeps a file inside it cheap to
// load and to run (about what a level can sensibly hold, with room to spare over the shipped ones).
struct LevelLimits {
    static constexpr std::size_t kMarkers = 32;
    static constexpr std::size_t kParkedCars = 100;
    static constexpr std::size_t kVehicles = 40;
    static constexpr std::size_t kComputerCars = 16;  // each drives, collides and plays an engine sound
    static constexpr std::size_t kZones = 32;
    static constexpr std::size_t kProps = 200;
    static constexpr std::size_t kRoutePoints = 1000;
    static constexpr std::size_t kSurfaces = 200;
};

template <class T>
struct Loaded {
    std::optional<T> value;
    std::string error;  // "<file>: <field>: <what is wrong>" when value is empty
    explicit operator bool() const { return value.has_value(); }
};

Loaded<LevelData> parseLevel(std::string_view text, const std::string& fileName);
Loaded<LevelData> loadLevelFile(const std::filesystem::path& file);
Loaded<EnvironmentData> parseEnvironment(std::string_view text, const std::string& fileName);
Loaded<EnvironmentData> loadEnvironmentFile(const std::filesystem::path& file);

// The source tree's data/levels.
std::filesystem::path levelsDirectory();
std::filesystem::path levelFilePath(const std::filesystem::path& directory, int level);  // levelNN.json
std::filesystem::path environmentFilePath(const std::filesystem::path& directory, Environment environment);
const char* environmentName(Environment environment);

// Names the files may use.
const std::vector<std::string>& carModelNames();
const std::vector<std::string>& propKindNames();

}  // namespace level
