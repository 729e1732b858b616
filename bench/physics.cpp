// Cost of a physics step with driving cars: our wheel model under the driving model, next to
// Bullet's own btRaycastVehicle on the same ground, for 1 and 20 cars; and a level-like scene
// (one player car, two computer cars, parked cars and props) stepped through whole frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "vehicle/CarAIControl.h"
#include "vehicle/CarController.h"
#include "vehicle/CarFactory.h"

using namespace platform;

namespace {

// All three benchmarks advance by this same step, so their times cover equal amounts of simulated
// time.
constexpr float kStep = Clock::fixedDelta();
constexpr float kSpacing = 40.f;  // cars drive circles far apart

// Lays the cars out on a grid five wide: car 7 falls in column 2, row 1, at (80, 0, 40). Twenty
// cars reach x = 160 and z = 120, well inside the ground.
Vec3 slot(int i) { return {float(i % 5) * kSpacing, 0.f, float(i / 5) * kSpacing}; }

void OurWheelModel(benchmark::State& state) {
    log::setQuiet(true);
    const int n = int(state.range(0));
    Engine engine;
    engine.addSystem<PreferenceStore>();
    PhysicsWorld& world = engine.addSystem<PhysicsWorld>();
    // Borrowed pointers to components in the scene, filled when loadScene runs the builder.
    // Loading the scene again would append a second set after the first.
    std::vector<CarController*> cars;
    engine.scenes().registerScene("bench", [&](Scene& s) {
        Entity& g = s.createEntity("Ground");
        g.transform().setPosition({0.f, -0.5f, 0.f});
        g.addComponent<BoxCollider>(Vec3(600.f, 1.f, 600.f));
        for (int i = 0; i < n; ++i)
            cars.push_back(
                buildCar(s, playerCarTuning(i % kPlayerCarCount), {.role = CarRole::Computer, .position = slot(i)})
                    .getComponent<CarController>());
    });
    engine.loadScene("bench");
    // Calls the physics world directly instead of engine.frame, so the figure covers the car
    // controls and the step, not a whole frame.
    auto step = [&] {
        for (CarController* c : cars) c->Move(0.6f, 0.3f, 0.3f, 0.f);
        world.stepPhysics(kStep);
    };
    for (int i = 0; i < 100; ++i) step();  // settled and moving
    for (auto _ : state) step();
    state.counters["cars"] = double(n);
    // The rate is cars times iterations over time, and kInvert turns it into time per car per
    // step: a 100 µs step with 20 cars reads as 5 µs.
    state.counters["per_car"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BulletRaycastVehicle(benchmark::State& state) {
    const int n = int(state.range(0));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to these four objects, so they are declared first and destroyed
    // after it.
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, -9.81f, 0});

    // Bullet takes half extents: this is a 600 by 1 by 600 box, and the shift to y = -0.5 below
    // puts its top at y = 0.
    btBoxShape groundShape({300, 0.5f, 300});
    // Zero mass makes the body static. With no motion state to supply a start position, the
    // transform is set by hand.
    btRigidBody ground(0.f, nullptr, &groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
    world.addRigidBody(&ground);

    btBoxShape chassisShape({0.9f, 0.4f, 2.3f});
    btCompoundShape compound;
    // The body's origin is its centre of mass, so raising the box by 0.3 puts that centre below
    // the middle of the chassis.
    compound.addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0.3f, 0}), &chassisShape);
    btRaycastVehicle::btVehicleTuning tuning;
    btDefaultVehicleRaycaster raycaster(&world);
    // Members are destroyed in reverse order: the vehicle before the body it refers to, the body
    // before its motion state.
    struct Car {
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };
    std::vector<Car> cars(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Car& c = cars[std::size_t(i)];
        const Vec3 p = slot(i);
        const btScalar mass = 1400.f;
        btVector3 inertia;
        compound.calculateLocalInertia(mass, inertia);
        // Starts above the ground: wheel mounts at 0.6 + 0.3 = 0.9, less 0.2 of suspension and
        // 0.34 of radius, leave 0.36 to fall before the wheels touch.
        c.motion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), {p.x, 0.6f, p.z}));
        c.body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, c.motion.get(), &compound, inertia));
        // A sleeping body would drop out of the simulation and make the step look cheaper.
        c.body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(c.body.get());
        c.vehicle = std::make_unique<btRaycastVehicle>(tuning, c.body.get(), &raycaster);
        // Axis indices for right, up and forward: x, y and z.
        c.vehicle->setCoordinateSystem(0, 1, 2);
        // As an action, the vehicle is updated inside the world's step; otherwise its wheels would
        // do nothing.
        world.addAction(c.vehicle.get());
        for (int w = 0; w < 4; ++w) {
            // Wheels 0 and 1 are the front pair at z = 1.4, 2 and 3 the rear pair. The steering
            // and engine calls in the step rely on this order.
            const btVector3 at((w % 2 ? 0.85f : -0.85f), 0.3f, (w < 2 ? 1.4f : -1.4f));
            btWheelInfo& info = c.vehicle->addWheel(at, {0, -1, 0}, {-1, 0, 0}, 0.2f, 0.34f, tuning, w < 2);
            info.m_suspensionStiffness = 20.f;
            info.m_wheelsDampingRelaxation = 2.3f;
            info.m_wheelsDampingCompression = 4.4f;
            info.m_frictionSlip = 1.f;
        }
    }
    auto step = [&] {
        for (Car& c : cars) {
            c.vehicle->setSteeringValue(0.3f, 0);
            c.vehicle->setSteeringValue(0.3f, 1);
            c.vehicle->applyEngineForce(600.f, 2);
            c.vehicle->applyEngineForce(600.f, 3);
        }
        // Zero substeps makes Bullet advance by exactly one step of kStep per call, rather than
        // accumulating time into fixed steps of its own.
        world.stepSimulation(kStep, 0);
    };
    for (int i = 0; i < 100; ++i) step();
    for (auto _ : state) step();
    state.counters["cars"] = double(n);
    state.counters["per_car"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The cars and the ground are declared after the world and so die before it; they are detached
    // here so that its destructor doesn't reach freed objects.
    for (Car& c : cars) {
        world.removeAction(c.vehicle.get());
        world.removeRigidBody(c.body.get());
    }
    world.removeRigidBody(&ground);
}

// Whole frames of one physics step each, as a level runs headless: the player's car and two
// computer cars drive, twenty parked cars and a hundred props stand.
void LevelLikeFrame(benchmark::State& state) {
    log::setQuiet(true);
    Engine engine;
    engine.addSystem<PreferenceStore>();
    engine.addSystem<PhysicsWorld>();
    // Set by the scene builder, so it is valid only once loadScene has run.
    CarController* player = nullptr;
    engine.scenes().registerScene("level", [&](Scene& s) {
        Entity& g = s.createEntity("Ground");
        g.transform().setPosition({0.f, -0.5f, 0.f});
        g.addComponent<BoxCollider>(Vec3(600.f, 1.f, 600.f));
        for (int i = 0; i < 100; ++i) {
            Entity& prop = s.createEntity("Prop");
            // A ten by ten grid, 6 apart, from x = -200 to -146 and z = 150 to 204, clear of the
            // cars' starting places.
            prop.transform().setPosition({-200.f + float(i % 10) * 6.f, 0.5f, 150.f + float(i / 10) * 6.f});
            prop.addComponent<BoxCollider>(Vec3(1.f));
        }
        // Cycles through tunings 5 to 9, so the list needs at least ten entries. The row runs from
        // x = -100 to -43, 3 apart.
        for (int i = 0; i < 20; ++i)
            buildCar(s, allCarTunings()[std::size_t(5 + i % 5)],
                     {.role = CarRole::Parked, .position = {-100.f + float(i) * 3.f, 0.f, -60.f}});
        player = buildCar(s, playerCarTuning(1), {.role = CarRole::Computer}).getComponent<CarController>();
        for (int i = 0; i < 2; ++i) {
            Entity& target = s.createEntity("Target");
            // Each target lies 200 straight ahead in z of its own car: the first car starts at
            // (80, 0, 0) and its target is at (80, 0, 200).
            target.transform().setPosition({80.f * float(i + 1), 0.f, 200.f});
            Entity& ai = buildCar(s, allCarTunings()[5],
                                  {.role = CarRole::Computer, .position = {80.f * float(i + 1), 0.f, 0.f}});
            auto& driver = ai.addComponent<CarAIControl>();
            driver.m_Target = &target;
            driver.m_Driving = true;
            driver.startDriving = true;
        }
    });
    engine.loadScene("level");
    // Untimed frames let the scene settle; the player's car gets its first input in the timed
    // loop.
    for (int i = 0; i < 50; ++i) engine.frame(kStep);
    for (auto _ : state) {
        player->Move(0.7f, 0.2f, 0.2f, 0.f);
        engine.frame(kStep);
    }
}

}  // namespace

// Both models run with the same car counts so that their rows pair up. With one car, per_car
// carries the whole fixed cost of a step; with 20 that cost is shared.
BENCHMARK(OurWheelModel)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletRaycastVehicle)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(LevelLikeFrame)->Unit(benchmark::kMicrosecond);
