// One builder for every level: the environment's ground and furniture, then the level file's
// parked cars, other vehicles, computer cars, zones, props and markers, the five player cars, the
// chase camera and the level rig (controller, HUD, controls). Nothing here decides level rules.
#include "level/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/CarModels.h"
#include "content/KitModels.h"
#include "garage/CarColorHandler.h"
#include "level/CameraViews.h"
#include "level/LevelGeometry.h"
#include "level/LevelRig.h"
#include "level/LevelRoute.h"
#include "level/TrafficRelease.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Scenes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"
#include "vehicle/Blinkers.h"
#include "vehicle/CarAIControl.h"
#include "vehicle/CarCollisionControllerScript.h"
#include "vehicle/CarFactory.h"
#include "vehicle/CarTuning.h"
#include "vehicle/ImpactSound.h"
#include "vehicle/SmoothFollow.h"

namespace level {
namespace {

using platform::Color;
using platform::Entity;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;
namespace models = content::models;

// Looks that are not in the kits: painted lines, zebra stripes, grass, indicator lamps.
struct Looks {
    static constexpr Color kGrass{0.3f, 0.5f, 0.22f, 1.f};
    static constexpr Color kPaint{0.92f, 0.92f, 0.88f, 1.f};
    static constexpr Color kIndicator{1.f, 0.62f, 0.08f, 1.f};
    static constexpr Color kFence{0.32f, 0.36f, 0.34f, 1.f};
    static constexpr float kFencePostGap = 2.5f;
    // Lifts painted quads this far above their entity's origin, so paint laid at the height of a
    // road or asphalt surface does not share its plane.
    static constexpr float kLineHeight = 0.012f;
    static constexpr float kStripe = 0.5f;        // zebra stripe width and gap
    static constexpr float kBarrierBlink = 0.5f;  // seconds on, seconds off
};

// The chase camera: behind and above the car, catching up with its heading and height.
struct Chase {
    static constexpr float kDistance = 10.5f, kHeight = 5.25f, kRotationDamping = 3.f, kHeightDamping = 2.f;
};
// In the start pose's own space, with minus Z behind the car. It uses the distance and height that
// SmoothFollow is given, so the camera begins at about the place where following would put it.
constexpr Vec3 kCameraOffset{0.f, Chase::kHeight, -Chase::kDistance};
// The pointer arrow floats low in the picture, under the car and between the wheel and the
// pedals, in either camera view.
constexpr Vec3 kPointerOffset{0.f, -2.4f, 7.f};
// Computer cars stop for the player only when it is this close; the level files place their
// release zones far enough away that they are under way long before.
constexpr float kTrafficHoldDistance = 6.f;

// Solid volumes.
struct Volumes {
    // The ground box is lowered by half of this, which puts its top face at height 0 whatever the
    // depth.
    static constexpr float kGroundDepth = 1.f;
    static constexpr float kMirrors = 0.2f;  // the body collider leaves the mirrors out
};

void addSolid(Entity& e, const Vec3& size, const Vec3& centre) { e.addComponent<platform::BoxCollider>(size, centre); }

Color colorOf(platform::Color32 c) { return c.toColor(); }

// The parents passed in by this file are created without a transform of their own, so positions
// from the level and environment files can be used as they stand. The yaw is in degrees.
Entity& placed(Scene& scene, const std::string& name, const Vec3& position, float yaw, Entity* parent = nullptr) {
    Entity& e = scene.createEntity(name, parent);
    e.transform().setPosition(position);
    e.transform().setEulerAngles({0.f, yaw, 0.f});
    return e;
}

// The material stays white because the colour is set on the mesh builder instead; a tint here
// would come on top of it.
platform::Material flatMaterial(const std::string& name) {
    platform::Material m;
    m.name = name;
    m.color = {1.f, 1.f, 1.f, 1.f};
    return m;
}

// fill runs before this returns, so callers may pass lambdas that capture their locals by
// reference.
platform::Model flatModel(const std::string& name, Color color,
                          const std::function<void(platform::MeshBuilder&)>& fill) {
    platform::MeshBuilder b(name);
    b.color(color);
    fill(b);
    return {b.build(), {flatMaterial(name)}};
}

// Picks the look by the kind text from the environment file. An unknown kind raises no error: it
// leaves a named entity with no mesh. In s.size, x runs along the local X and y along the local Z.
void addSurface(Scene& scene, Entity& parent, const LevelSurface& s, std::size_t index) {
    Entity& e = placed(scene, s.kind + std::to_string(index), s.position, s.yaw, &parent);
    const std::string& k = s.kind;
    if (k == "asphalt") {
        platform::addModel(e, models::asphalt(s.size));
    } else if (k == "road") {
        // street and pavement take size.y first and size.x second, while asphalt takes the size as
        // it is; swapping them would turn the surface's proportions round.
        platform::addModel(e, models::street(s.size.y, s.size.x));
    } else if (k == "pavement") {
        platform::addModel(e, models::pavement(s.size.y, s.size.x));
    } else if (k == "bays") {
        // At least one bay, so the width is never divided by zero. A surface 12.5 wide with a
        // count of 5 gives bays 2.5 wide.
        const int count = std::max(1, s.count);
        platform::addModel(e, models::parkingBays(count, s.size.x / float(count), s.size.y));
    } else if (k == "grass") {
        // Just under the asphalt, so the lot's edge never flickers.
        e.transform().translate({0.f, -0.03f, 0.f});
        // The box is 0.2 thick and centred 0.1 down, so its top is level with the entity, which
        // has just been lowered by 0.03.
        platform::addModel(e, flatModel("Grass", Looks::kGrass, [&](platform::MeshBuilder& b) {
                               b.box({0.f, -0.1f, 0.f}, {s.size.x, 0.2f, s.size.y});
                           }));
    } else if (k == "line") {
        platform::addModel(e, flatModel("Line", Looks::kPaint, [&](platform::MeshBuilder& b) {
                               b.quad({0.f, Looks::kLineHeight, 0.f}, s.size);
                           }));
    } else if (k == "crossing") {
        // The first stripe starts flush with the left edge and each next one is a stripe and a gap
        // further on. For a width of 4 the middles are -1.75, -0.75, 0.25 and 1.25; the next,
        // 2.25, is past the half width of 2 and ends the loop.
        platform::addModel(e, flatModel("Crossing", Looks::kPaint, [&](platform::MeshBuilder& b) {
                               for (float x = -s.size.x * 0.5f + Looks::kStripe * 0.5f; x < s.size.x * 0.5f;
                                    x += 2.f * Looks::kStripe)
                                   b.quad({x, Looks::kLineHeight, 0.f}, {Looks::kStripe, s.size.y});
                           }));
    }
}

// Posts and three rails along the local X, as tall and as thick as the solid box it stands for.
void fillFence(platform::MeshBuilder& b, const Vec3& size) {
    b.color(Looks::kFence);
    const float post = std::min(size.z, 0.15f);
    // Rounds to the number of gaps nearest the wanted spacing, then spreads the posts evenly: a
    // length of 9 gives 3.6, so 4 gaps of 2.25. The minimum of one keeps a post at both ends of a
    // very short fence and avoids dividing by zero below.
    const int gaps = std::max(1, int(std::lround(size.x / Looks::kFencePostGap)));
    // Runs up to and including gaps, because there is one more post than there are gaps.
    for (int i = 0; i <= gaps; ++i) {
        const float x = -size.x * 0.5f + size.x * float(i) / float(gaps);
        b.box({x, size.y * 0.5f, 0.f}, {post, size.y, post});
    }
    // Rail heights and thickness are shares of the fence's height, so a taller fence keeps three
    // rails in the same proportions.
    for (float h : {0.25f, 0.6f, 0.95f}) b.box({0.f, size.y * h, 0.f}, {size.x, size.y * 0.12f, size.z * 0.5f});
}

// Made once per size and kept for later loads. (The painted ground pieces are made at every load
// instead: shared, they would be batched in another order, and coplanar paint's edges would change.)
platform::Model fence(const Vec3& size) {
    const auto fill = [&size](platform::MeshBuilder& b) { fillFence(b, size); };
    // The key must hold everything that fillFence's result depends on. If the shape came to depend
    // on another value, that value would have to join the key, or fences that differ would share
    // one mesh.
    return {models::sharedMesh(models::meshKey("Fence", {size.x, size.y, size.z}), 1, fill), {flatMaterial("Fence")}};
}

// Serves both the environment's props and the level's own. The variant is the prop's place in its
// list, so inserting or reordering entries in a file also changes the variant passed for the
// trees, buildings and houses after them.
void addProp(Scene& scene, Entity& parent, const LevelBox& p, std::size_t index) {
    Entity& e = placed(scene, p.kind + std::to_string(index), p.position, p.yaw, &parent);
    const std::string& k = p.kind;
    const int variant = int(index);
    if (k == "lamp")
        platform::addModel(e, models::lampPost());
    else if (k == "cone")
        platform::addModel(e, models::trafficCone());
    else if (k == "barrier") {
        platform::addModel(e, models::barrier());
        // Stretches the model along its length only, counting it as 2 wide: a size.x of 3 gives a
        // scale of 1.5.
        e.transform().setLocalScale({p.size.x / 2.f, 1.f, 1.f});
        // A flashing amber lamp on top, as on any road-works barrier.
        static const platform::Model lamp = flatModel("BarrierLamp", Looks::kIndicator, [](platform::MeshBuilder& b) {
            b.sphere({0.f, 0.f, 0.f}, Vec3(0.09f), 8);
        });
        // The lamp is a child, so it follows the barrier's position and yaw. Its height comes from
        // the file's size: 0.1 above size.y.
        Entity& light = scene.createEntity("WarningLamp", &e);
        light.transform().setLocalPosition({0.f, p.size.y + 0.1f, 0.f});
        auto& r = platform::addModel(light, lamp);
        r.materials()[0].kind = platform::Material::Kind::Emissive;
        r.materials()[0].emission = Looks::kIndicator;
        light.addComponent<Blinkers>().blinkerTime = Looks::kBarrierBlink;
    } else if (k == "tree")
        platform::addModel(e, models::tree(variant));
    else if (k == "building")
        platform::addModel(e, models::lowBuilding(p.size, variant));
    else if (k == "wall")
        platform::addModel(e, models::lowWall(p.size));
    else if (k == "house")
        platform::addModel(e, models::terracedHouses(std::max(1, int(std::lround(p.size.x / 5.f))), variant));
    else if (k == "kerb")
        platform::addModel(e, models::kerb(p.size.x));
    else if (k == "fence")
        platform::addModel(e, fence(p.size));
    else if (k == "phone_box")
        platform::addModel(e, models::phoneBox());
    else if (k == "bus_stop")
        platform::addModel(e, models::busStop());
    else if (k == "clock_tower")
        platform::addModel(e, models::clockTower());
    // The collider takes its size from the file, not from the model, and stands on the prop's
    // origin because its centre is half its height up. The two agree only if the file's size suits
    // the model.
    if (isSolidProp(k)) addSolid(e, p.size, {0.f, p.size.y * 0.5f, 0.f});
}

// The model name is looked up now, not when the car is built, so the string need not outlive this
// call. The car model found is held by reference and must still exist when buildCar runs the
// function. The wheels are handed back for buildCar to use.
std::function<std::array<Entity*, 4>(Entity&)> looksOf(const std::string& model, Color paint) {
    return [&model = models::carModel(model), paint](Entity& root) {
        return models::addCarVisual(root, model, paint).wheels;
    };
}

// A model with no tuning of its own gets that of the first player car, so callers need no null
// check.
const CarTuning& tuningOf(const std::string& model) {
    const CarTuning* t = findCarTuning(model);
    return t ? *t : playerCarTuning(0);
}

// A car that does not drive: a parked car or a bus at its stop, with the indicator lamps its
// blinker controller flashes when the player bumps it.
Entity& addStandingCar(Scene& scene, Entity& parent, const LevelCar& car, const std::string& name, const char* tag) {
    CarBuildOptions o;
    o.role = CarRole::Parked;
    o.name = name;
    o.tag = tag;
    o.position = car.position;
    o.yaw = car.yaw;
    o.parent = &parent;
    o.addLooks = looksOf(car.model, colorOf(car.color));
    Entity& e = buildCar(scene, tuningOf(car.model), o);
    static const platform::Model lamp = flatModel("Indicator", Looks::kIndicator, [](platform::MeshBuilder& b) {
        b.box({0.f, 0.f, 0.f}, {0.16f, 0.1f, 0.1f});
    });
    // buildCar has already made the blinker children; this gives them the lamp's look. The rfind
    // test means "starts with", so "Blinker01" matches and "LeftBlinker0" does not. Only direct
    // children are searched, and those without a renderer are passed over.
    for (Entity* child : e.children())
        if (child->name().rfind("Blinker0", 0) == 0)
            if (auto* r = child->getComponent<platform::MeshRenderer>()) {
                r->setMesh(lamp.mesh);
                // Works on a copy, because the static lamp is shared by every standing car.
                platform::Material m = lamp.materials[0];
                m.kind = platform::Material::Kind::Emissive;
                m.emission = Looks::kIndicator;
                r->materials() = {m};
            }
    return e;
}

// A computer car waiting for the player: it sets off when the player drives into its release
// zone and stops at its target (or in a "StopAiCar" zone).
void addComputerCar(Scene& scene, Entity& parent, const LevelComputerCar& c, std::size_t index) {
    CarBuildOptions o;
    o.role = CarRole::Computer;
    o.name = "ComputerCar" + std::to_string(index);
    o.position = c.car.position;
    o.yaw = c.car.yaw;
    o.parent = &parent;
    o.addLooks = looksOf(c.car.model, colorOf(c.car.color));
    Entity& car = buildCar(scene, tuningOf(c.car.model), o);
    // The target hangs under the traffic group, not under the car; as the car's child it would
    // move along with it and never be reached.
    Entity& target = placed(scene, o.name + "Target", c.target, c.targetYaw, &parent);
    auto& ai = car.addComponent<CarAIControl>();
    ai.m_Target = &target;
    ai.m_Driving = true;
    ai.m_StopWhenTargetReached = c.stopAtTarget;
    ai.m_AiCarThreshHold = kTrafficHoldDistance;
    Entity& zone = placed(scene, o.name + "Release", c.release.position, c.release.yaw, &parent);
    // Only the zone's width and length are used; its height from the file is ignored, as
    // addGroundTrigger chooses its own.
    addGroundTrigger(zone, {c.release.size.x, c.release.size.z});
    // The zone keeps a plain pointer to the car's driver, so the car must not be destroyed before
    // its zone.
    zone.addComponent<TrafficRelease>().car = &ai;
}

}  // namespace

const char* levelSelectOf(int number) {
    return save::isLondonLevel(number) ? names::kLondonLevelSelect : names::kLevelSelect;
}

// Returns false when either file fails to load, having already asked for the level select. Both
// files are read before any entity is created, so a failure leaves nothing half built in the
// scene.
bool buildLevelScene(Scene& scene, int number, const std::filesystem::path& directory) {
    const Loaded<LevelData> loaded = loadLevelFile(levelFilePath(directory, number));
    // The level file names its environment, so it has to load first. If it fails, env stays empty
    // and the message below reports the level's error, not the environment's.
    Loaded<EnvironmentData> env;
    if (loaded) env = loadEnvironmentFile(environmentFilePath(directory, loaded.value->environment));
    if (!loaded || !env) {
        platform::log::error((loaded ? env.error : loaded.error) + "; back to the level select");
        platform::Scenes::load(levelSelectOf(number));
        return false;
    }
    const LevelData& level = *loaded.value;

    Entity& sun = placed(scene, "Sun", {0.f, 30.f, 0.f}, -35.f);
    // Replaces the yaw-only rotation set by placed, adding the downward tilt.
    sun.transform().setEulerAngles({52.f, -35.f, 0.f});
    sun.addComponent<platform::Light>();

    Entity& ground = scene.createEntity("Environment");
    // The ground's corners are Vec2, whose y is the world's Z. Corners (-40, -20) and (60, 30)
    // give the middle (10, 5) and the extent (100, 50).
    const Vec2 middle = (env.value->groundMin + env.value->groundMax) * 0.5f,
               extent = env.value->groundMax - env.value->groundMin;
    Entity& floor = placed(scene, "Ground", {middle.x, -Volumes::kGroundDepth * 0.5f, middle.y}, 0.f, &ground);
    addSolid(floor, {extent.x, Volumes::kGroundDepth, extent.y}, Vec3(0.f));
    for (std::size_t i = 0; i < env.value->surfaces.size(); ++i) addSurface(scene, ground, env.value->surfaces[i], i);
    for (std::size_t i = 0; i < env.value->props.size(); ++i) addProp(scene, ground, env.value->props[i], i);

    Entity& furniture = scene.createEntity("Props");
    for (std::size_t i = 0; i < level.props.size(); ++i) addProp(scene, furniture, level.props[i], i);
    Entity& parked = scene.createEntity("ParkedCars");
    for (std::size_t i = 0; i < level.parkedCars.size(); ++i)
        addStandingCar(scene, parked, level.parkedCars[i], "ParkedCar" + std::to_string(i), tags::kParkedCar);
    // Vehicles share the parked cars' group and builder; only the name and the tag tell them
    // apart.
    for (std::size_t i = 0; i < level.vehicles.size(); ++i)
        addStandingCar(scene, parked, level.vehicles[i], "Vehicle" + std::to_string(i), tags::kVehicle);

    level::LevelSpec spec(level);
    // Keeps the file's order, which is the driving order the rig relies on: the last marker is the
    // parking spot. Names count from 1, so markers[0] becomes "Destination1".
    for (std::size_t i = 0; i < level.markers.size(); ++i)
        spec.markers.push_back(&level::addMarker(scene, level.markers[i], "Destination" + std::to_string(i + 1)));

    Entity& traffic = scene.createEntity("Traffic");
    for (std::size_t i = 0; i < level.computerCars.size(); ++i)
        addComputerCar(scene, traffic, level.computerCars[i], i);

    std::vector<platform::Ref<Entity>> cars;
    // All player cars are built at the same start pose. The index i picks the model, the tuning
    // and the slot in spec.players alike, so the three must keep one order, and the count must not
    // exceed that array's five places.
    for (int i = 0; i < models::kPlayerCarCount; ++i) {
        const content::CarModel& model = models::playerCar(i);
        CarBuildOptions o;
        o.role = CarRole::Player;
        o.position = level.startPosition;
        o.yaw = level.startYaw;
        o.addLooks = [&model](Entity& root) { return models::addCarVisual(root, model).wheels; };
        Entity& car = buildCar(scene, playerCarTuning(i), o);
        car.addComponent<CarCollisionControllerScript>();
        addImpactSound(car);
        car.addComponent<CarColorHandler>().CarPaintIndex = int(content::kCarPaintSlot);
        spec.players[std::size_t(i)] = &car;
        cars.emplace_back(&car);
    }

    Entity& camera = placed(scene, "Main Camera", level.startPosition, level.startYaw);
    camera.setTag(platform::Camera::kMainTag);
    // transformPoint needs the start position and yaw that placed has just set, so this must come
    // before lookAt turns the camera. With the start at the origin and yaw 0, the camera lands at
    // (0, 5.25, -10.5).
    camera.transform().setPosition(camera.transform().transformPoint(kCameraOffset));
    camera.transform().lookAt(level.startPosition + Vec3(0.f, 1.f, 0.f));
    camera.addComponent<platform::Camera>();
    auto& follow = camera.addComponent<SmoothFollow>();
    // Holds all the player cars, in roster order, not just the one being driven.
    follow.targets = cars;
    follow.distance = Chase::kDistance;
    follow.height = Chase::kHeight;
    follow.rotationDamping = Chase::kRotationDamping;
    follow.heightDamping = Chase::kHeightDamping;
    camera.addComponent<CameraViews>();
    spec.pointerMount = &camera;
    spec.pointerOffset = kPointerOffset;

    for (std::size_t i = 0; i < level.zones.size(); ++i) {
        const LevelBox& z = level.zones[i];
        Entity& zone = placed(scene, z.kind + std::to_string(i), z.position, z.yaw);
        // The kind from the file becomes the tag unchanged, so its spelling there must match the
        // tag other code looks for, such as "StopAiCar".
        zone.setTag(z.kind);
        addGroundTrigger(zone, {z.size.x, z.size.z});
    }

    // Comes after the cars, markers and camera because it works from the pointers gathered in
    // spec.
    level::addLevelRig(scene, spec);

    // The level data is local and gone once this returns; the component holds its own copy of the
    // route for as long as the scene lives.
    scene.createEntity("LevelRoute").addComponent<level::LevelRoute>(level.route, number);
    return true;
}

// Registers every level number, first and last included. The builders run later, so each keeps its
// own copy of the number and the directory. The result of buildLevelScene can be dropped, since a
// failed load has already sent the player to the level select.
void registerLevelScenes(platform::SceneManager& scenes, const std::filesystem::path& directory) {
    for (int n = save::kFirstLevel; n <= save::kLastLevel; ++n)
        scenes.registerScene(save::levelSceneName(n),
                             [n, directory](Scene& scene) { buildLevelScene(scene, n, directory); });
}

}  // namespace level
