// Assembly of car entity hierarchies from the tuning table.
#include "vehicle/CarFactory.h"

#include "content/CarModels.h"
#include "content/Sounds.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "save/ObjectNames.h"
#include "vehicle/CarAudio.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControlMobile.h"
#include "vehicle/ParkedCarsBlinkerController.h"
#include "vehicle/WheelEffects.h"

using namespace platform;
using namespace content;

namespace {
// The tag buildCar gives a root when the options name none of their own.
const char* roleTag(CarRole role) {
    switch (role) {
        case CarRole::Player:
            return tags::kPlayer;
        case CarRole::Computer:
            return tags::kComputerCar;
        case CarRole::Parked:
            return tags::kParkedCar;
    }
    // Reached only by a value outside the enum, since every role returns from the switch.
    return "Untagged";
}

// Stacks two boxes upwards from the ground, where the car's origin lies, so each centre is the
// height below the box plus half its own. Bettles: the body is centred at 0.3 + 0.3 = 0.6 m and
// its top is at 0.9 m; the cabin is centred at 0.9 + 0.25 = 1.15 m.
void addBodyColliders(Entity& root, const CarTuning& t) {
    const Vec3& b = t.bodySize;
    root.addComponent<BoxCollider>(b, Vec3(0.f, t.bodyClearance + b.y * 0.5f, 0.f));
    // A zero cabin height means one box is the whole car, as for the bus.
    if (t.cabinSize.y > 0.f)
        root.addComponent<BoxCollider>(t.cabinSize,
                                       Vec3(0.f, t.bodyClearance + b.y + t.cabinSize.y * 0.5f, t.cabinOffsetZ));
}

// Wheel i takes hub i and name i, the same index buildCar uses for its colliders, so each visible
// wheel pairs with the right one.
std::array<Entity*, 4> defaultLooks(Scene& scene, Entity& root, const CarTuning& t) {
    scene.createEntity("Body", &root).addComponent<MeshRenderer>();
    std::array<Entity*, 4> wheels{};
    const auto hubs = t.wheels().hubs();
    for (std::size_t i = 0; i < 4; ++i) {
        wheels[i] = &scene.createEntity(kCarWheelNames[i], &root);
        wheels[i]->transform().setLocalPosition(hubs[i]);
        wheels[i]->addComponent<MeshRenderer>();
    }
    return wheels;
}

// Lamps go in pairs at the nose, the middle and the tail, the -x side first, at 60% of the body
// box's height. For Bettles that is 0.3 + 0.36 = 0.66 m up and 0.775 m out to each side.
void addIndicatorLamps(Scene& scene, Entity& root, const CarTuning& t) {
    auto& blinker = root.addComponent<ParkedCarsBlinkerController>();
    const float x = t.bodySize.x * 0.5f, z = t.bodySize.z * 0.5f, y = t.bodyClearance + t.bodySize.y * 0.6f;
    const Vec3 spots[ParkedCarsBlinkerController::kLampCount] = {{-x, y, z},  {x, y, z},   {-x, y, 0.f},
                                                                 {x, y, 0.f}, {-x, y, -z}, {x, y, -z}};
    for (std::size_t i = 0; i < ParkedCarsBlinkerController::kLampCount; ++i) {
        Entity& lamp = scene.createEntity("Blinker0" + std::to_string(i + 1), &root);
        lamp.transform().setLocalPosition(spots[i]);
        lamp.addComponent<MeshRenderer>();
        blinker.carBlinker[i] = &lamp;
    }
}
}  // namespace

// The model is looked up once, here, and the closure keeps only its address and the paint, so the
// tuning need not outlive it but the model must.
CarLooks modelLooks(const CarTuning& tuning, std::optional<Color> paint) {
    const CarModel* model = &models::carModel(tuning.name);
    return [model, paint](Entity& root) {
        return models::addCarVisual(root, *model, paint.value_or(model->defaultPaint)).wheels;
    };
}

// Falls through to silence when there is no engine, no library or no clip of that name, so callers
// always get a clip. The default second gives 8000 zero samples. `seconds` must not be negative,
// as it becomes an unsigned count.
AudioClipHandle vehicleClip(std::string_view name, float seconds) {
    if (Engine::exists())
        if (const ClipLibrary* library = Engine::current().system<ClipLibrary>())
            if (AudioClipHandle clip = library->get(name)) return clip;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->sampleRate = 8000;
    clip->samples.assign(std::size_t(seconds * float(clip->sampleRate)), 0);
    return clip;
}

Entity& buildCar(Scene& scene, const CarTuning& t, const CarBuildOptions& options) {
    Entity& root = scene.createEntity(options.name.empty() ? t.displayName : options.name, options.parent);
    root.setTag(options.tag.empty() ? roleTag(options.role) : options.tag);
    root.transform().setPosition(options.position);
    root.transform().setEulerAngles({0.f, options.yaw, 0.f});

    std::array<Entity*, 4> meshes = options.addLooks ? options.addLooks(root) : defaultLooks(scene, root, t);
    addBodyColliders(root, t);
    // A parked car ends here, without a rigid body, wheel colliders or sound; the wheels returned
    // by its looks go unused.
    if (options.role == CarRole::Parked) {
        addIndicatorLamps(scene, root, t);
        return root;
    }

    auto& body = root.addComponent<RigidBody>();
    body.setMass(t.mass);
    body.setDrag(t.drag);
    body.setAngularDrag(t.angularDrag);
    body.setCenterOfMass(t.centreOfMass);
    // Keeps the body simulated while the car stands still.
    body.setCanSleep(false);

    Entity& smoke = scene.createEntity("Smoke", &root);
    smoke.addComponent<ParticleSystem>();

    // The handbrake torque and rev range boundary are not in the tuning and keep the controller's
    // defaults.
    auto& car = root.addComponent<CarController>();
    car.m_CarDriveType = t.driveType;
    car.m_CentreOfMassOffset = t.centreOfMass;
    car.m_MaximumSteerAngle = t.maximumSteerAngle;
    car.m_SteerHelper = t.steerHelper;
    car.m_TractionControl = t.tractionControl;
    car.m_FullTorqueOverAllWheels = t.fullTorqueOverAllWheels;
    car.m_ReverseTorque = t.reverseTorque;
    car.m_BrakeTorque = t.brakeTorque;
    car.m_SlipLimit = t.slipLimit;
    car.m_Topspeed = t.topSpeed;
    car.m_SpeedType = t.speedType;
    car.m_Downforce = t.downforce;
    car.m_EngineBraking = t.engineBraking;

    // One clip serves all four wheels; each has its own source, so they can sound independently.
    const AudioClipHandle skid = vehicleClip(content::clips::kSkid);
    const auto hubs = t.wheels().hubs();
    for (std::size_t i = 0; i < 4; ++i) {
        // The collider has an entity apart from the visible wheel, so moving the mesh leaves the
        // collider at its hub.
        Entity& e = scene.createEntity(std::string(kCarWheelNames[i]) + "Collider", &root);
        e.transform().setLocalPosition(hubs[i]);
        auto& w = e.addComponent<WheelCollider>();
        w.radius = t.wheels().radius;
        w.mass = t.wheelMass;
        w.suspensionDistance = t.suspensionDistance;
        // Mounted so that the wheel sits at its hub at mid travel.
        w.center = Vec3(0.f, t.suspensionDistance * 0.5f, 0.f);
        // Bettles: a quarter of the weight, 2207 N, over half the travel, 0.1 m, gives about 22070
        // N/m; the damper then comes to about 2670 N s/m.
        w.suspensionSpring = {t.springRate(), t.damperRate()};
        w.forwardFriction = t.forwardFriction;
        w.sidewaysFriction = t.sidewaysFriction;
        auto& sound = e.addComponent<AudioSource>();
        sound.clip = skid;
        sound.loop = true;
        sound.spatialBlend = 1.f;
        auto& fx = e.addComponent<WheelEffects>();
        car.m_WheelColliders[i] = &w;
        car.m_WheelEffects[i] = &fx;
        car.m_WheelMeshes[i] = meshes[i];
    }

    auto& audio = root.addComponent<CarAudio>();
    audio.lowAccelClip = vehicleClip(content::clips::kEngineLowAccel);
    audio.lowDecelClip = vehicleClip(content::clips::kEngineLowDecel);
    audio.highAccelClip = vehicleClip(content::clips::kEngineHighAccel);
    audio.highDecelClip = vehicleClip(content::clips::kEngineHighDecel);

    // Added after the CarController, which its onCreate looks up on this entity. Its `input` is
    // still empty here, and until the caller sets it the car gets zero steering and throttle.
    if (options.role == CarRole::Player) root.addComponent<CarUserControlMobile>();
    return root;
}
