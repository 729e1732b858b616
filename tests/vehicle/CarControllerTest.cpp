// The driving model's rules: the brake button, either pedal braking or driving by speed, speed caps, steering
// clamp, gear bands, and the sound and skid rules around the "music" setting.
#include <cmath>
#include <limits>

#include "platform/core/Clock.h"
#include "platform/core/Scenes.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "vehicle/CarAudio.h"
#include "vehicle/CarFixture.h"
#include "vehicle/WheelEffects.h"

using namespace platform;
using namespace vehicle_test;

namespace {

constexpr float kMph = CarController::kMphPerMetrePerSecond;

class CarControllerTest : public CarFixture {
protected:
    void SetUp() override {
        loadCar(playerCarTuning(1), {.role = CarRole::Computer});
        steps(25);  // settle on the springs
    }
    WheelCollider& wheel(int i) { return *controller().m_WheelColliders[std::size_t(i)]; }
    void setSpeedMph(float mph) { body().setVelocity(car->transform().forward() * (mph / kMph)); }
};

TEST_F(CarControllerTest, BrakeButtonBrakesEveryWheelAndLocksTheRearOnlyWhileItsInputIsAboveZero) {
    CarController& c = controller();
    c.m_EngineBraking = 0.f;  // its share of the brakes is tested on its own
    c.Move(0.f, 0.f, 0.f, 0.1f);
    EXPECT_FLOAT_EQ(wheel(2).brakeTorque, 0.1f * std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(wheel(3).brakeTorque, 0.1f * std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(wheel(0).brakeTorque, 0.1f * c.m_BrakeTorque);
    EXPECT_FLOAT_EQ(wheel(1).brakeTorque, 0.1f * c.m_BrakeTorque);

    // Released at rest, the brakes go with the input: nothing else would free a rear-driven car.
    c.Move(0.f, 0.f, 0.f, 0.f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(wheel(i).brakeTorque, 0.f) << i;

    // Released while the foot brake holds the car above 5 mph: the foot brake's torque stays.
    c.Move(0.f, 0.f, 0.f, 1.f);
    setSpeedMph(20.f);
    c.Move(0.f, 0.f, -0.5f, 0.f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(wheel(i).brakeTorque, c.m_BrakeTorque * 0.5f) << i;

    // Held, it wins over the accelerator; the reverse pedal at rest after it drives backwards.
    body().setVelocity(Vec3(0.f));
    c.Move(0.f, 1.f, 1.f, 1.f);
    EXPECT_FLOAT_EQ(wheel(0).brakeTorque, c.m_BrakeTorque);
    EXPECT_GT(wheel(2).brakeTorque, 1e30f);
    c.Move(0.f, 0.f, -0.5f, 0.f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(wheel(i).brakeTorque, 0.f) << i;
        EXPECT_FLOAT_EQ(wheel(i).motorTorque, -c.m_ReverseTorque * 0.5f) << i;
    }
}

TEST_F(CarControllerTest, EitherPedalAgainstTheMotionBrakesAboveFiveMphAndDrivesTheOtherWayBelow) {
    CarController& c = controller();
    enum class Does { Brakes, Reverses, DrivesForward };
    struct Case {
        const char* what;
        float mph;       // + forwards, - backwards
        float throttle;  // the player's signed throttle: + accelerator, - reverse pedal
        Does does;
    };
    for (Case k : {Case{"reverse pedal at 20 mph forwards", 20.f, -0.6f, Does::Brakes},
                   Case{"reverse pedal at 4 mph forwards", 4.f, -0.6f, Does::Reverses},
                   Case{"accelerator at 20 mph backwards", -20.f, 0.6f, Does::Brakes},
                   Case{"accelerator at 4 mph backwards", -4.f, 0.6f, Does::DrivesForward},
                   Case{"reverse pedal at 20 mph backwards", -20.f, -0.6f, Does::Reverses},
                   Case{"accelerator at 20 mph forwards", 20.f, 0.6f, Does::DrivesForward}}) {
        c.Move(0.f, 0.f, 0.f, 1.f);  // brakes on first: whatever the pedal does must set them
        c.Move(0.f, 0.f, 0.f, 0.f);
        setSpeedMph(k.mph);
        const float rearDrive = 0.6f * c.CurrentTorque() / 2.f;  // the Mustank drives its rear wheels
        c.Move(0.f, k.throttle, k.throttle, 0.f);
        for (int i = 0; i < 4; ++i) {
            const float brake = k.does == Does::Brakes ? c.m_BrakeTorque * 0.6f : 0.f;
            float motor = 0.f;
            if (k.does == Does::Reverses) motor = -c.m_ReverseTorque * 0.6f;
            if (k.does == Does::DrivesForward && i >= 2) motor = rearDrive;
            EXPECT_FLOAT_EQ(wheel(i).brakeTorque, brake) << k.what << ", wheel " << i;
            EXPECT_FLOAT_EQ(wheel(i).motorTorque, motor) << k.what << ", wheel " << i;
        }
    }
}

TEST_F(CarControllerTest, TopSpeedIsCappedInTheCarsUnit) {
    CarController& c = controller();
    struct Case {
        SpeedType unit;
        float expected;  // m/s
    };
    for (Case k : {Case{SpeedType::MPH, 89.408f}, Case{SpeedType::KPH, 55.556f}}) {
        c.m_SpeedType = k.unit;
        c.m_Topspeed = 200.f;
        body().setVelocity({0.f, 0.f, 120.f});
        c.Move(0.f, 0.f, 0.f, 0.f);
        EXPECT_NEAR(glm::length(body().velocity()), k.expected, 0.01f);
    }
}

TEST_F(CarControllerTest, SteeringIsClampedToFullLock) {
    CarController& c = controller();
    for (float input : {1.f, 1.5f, 40.f}) {
        c.Move(input, 0.f, 0.f, 0.f);
        EXPECT_FLOAT_EQ(c.CurrentSteerAngle(), c.m_MaximumSteerAngle);
        EXPECT_FLOAT_EQ(wheel(0).steerAngle, c.m_MaximumSteerAngle);
        EXPECT_FLOAT_EQ(wheel(1).steerAngle, c.m_MaximumSteerAngle);
        EXPECT_EQ(wheel(2).steerAngle, 0.f);
    }
    c.Move(-1.5f, 0.f, 0.f, 0.f);
    EXPECT_FLOAT_EQ(c.CurrentSteerAngle(), -c.m_MaximumSteerAngle);
}

TEST_F(CarControllerTest, GearsShiftAtMostOnceEachWayPerStepWithinFiveBands) {
    CarController& c = controller();
    c.m_Topspeed = 100.f;
    c.m_SpeedType = SpeedType::MPH;
    auto at = [&](float fraction) {
        setSpeedMph(fraction * c.MaxSpeed());
        c.Move(0.f, 0.f, 0.f, 0.f);
        return c.GearNum();
    };
    EXPECT_EQ(at(0.3f), 1) << "one shift up from gear 0 even though 0.3 is in the second band";
    EXPECT_EQ(at(0.41f), 2);
    EXPECT_EQ(at(0.39f), 1);
    EXPECT_EQ(at(0.21f), 1) << "no shift down before the band's lower edge";
    EXPECT_EQ(at(0.19f), 0);
    for (int i = 0; i < 10; ++i) at(0.99f);
    EXPECT_EQ(c.GearNum(), 4) << "never beyond the fifth gear";
    EXPECT_GE(c.Revs(), 0.f);
    EXPECT_LE(c.Revs(), 1.f);
}

TEST_F(CarControllerTest, StartSetsTheCentreOfMassTheUnlimitedHandbrakeAndTheTractionShare) {
    const CarController& c = controller();
    const CarTuning& t = playerCarTuning(1);
    EXPECT_EQ(body().centerOfMass(), t.centreOfMass);
    EXPECT_EQ(c.m_MaxHandbrakeTorque, std::numeric_limits<float>::max());
    // Nothing has driven it yet.
    EXPECT_FLOAT_EQ(c.CurrentTorque(), c.m_FullTorqueOverAllWheels * (1.f - c.m_TractionControl));
}

TEST_F(CarControllerTest, TractionControlTrimsTorqueOnlyWhileDrivenWheelsSpinForwards) {
    CarController& c = controller();
    const float perStep = 2.f * 10.f * c.m_TractionControl;  // two driven (rear) wheels
    // Gripping: the torque recovers by the same amount each step up to full torque.
    float before = c.CurrentTorque();
    c.Move(0.f, 0.f, 0.f, 0.f);
    EXPECT_FLOAT_EQ(c.CurrentTorque(), before + perStep);
    for (int i = 0; i < 200; ++i) c.Move(0.f, 0.f, 0.f, 0.f);
    EXPECT_EQ(c.CurrentTorque(), c.m_FullTorqueOverAllWheels);

    // Rear tyres on next to no grip spin under full throttle: the torque falls step by step.
    wheel(2).forwardFriction.stiffness = wheel(3).forwardFriction.stiffness = 0.02f;
    for (int i = 0; i < 10; ++i) {
        c.Move(0.f, 1.f, 0.f, 0.f);
        steps(1);
    }
    ASSERT_GE(wheel(2).groundHit().forwardSlip, c.m_SlipLimit);
    ASSERT_GE(wheel(3).groundHit().forwardSlip, c.m_SlipLimit);
    before = c.CurrentTorque();
    c.Move(0.f, 1.f, 0.f, 0.f);
    EXPECT_FLOAT_EQ(c.CurrentTorque(), before - perStep);

    // Locked wheels sliding forwards slip negatively: that is no wheelspin, the torque recovers.
    loadCar(playerCarTuning(1), {.role = CarRole::Computer});
    steps(25);
    setSpeedMph(20.f);
    for (int i = 0; i < 3; ++i) {
        controller().Move(0.f, 0.f, 0.f, 1.f);
        steps(1);
    }
    ASSERT_LE(wheel(2).groundHit().forwardSlip, -controller().m_SlipLimit);
    before = controller().CurrentTorque();
    controller().Move(0.f, 0.f, 0.f, 1.f);
    EXPECT_GT(controller().CurrentTorque(), before);
}

TEST_F(CarControllerTest, SteeringHelperTurnsTheVelocityWithTheHeadingUnlessAWheelIsInTheAir) {
    CarController& c = controller();
    auto velocityHeading = [&] {
        const Vec3 v = body().velocity();
        return glm::degrees(std::atan2(v.x, v.z));
    };
    c.Move(0.f, 0.f, 0.f, 0.f);  // remembers the heading
    body().setVelocity({0.f, 0.f, 10.f});
    car->transform().setEulerAngles({0.f, 4.f, 0.f});
    c.Move(0.f, 0.f, 0.f, 0.f);
    EXPECT_NEAR(velocityHeading(), 4.f * c.m_SteerHelper, 1e-3f);
    // A jump of 10 degrees or more (as at the 360/0 wrap) is left alone.
    car->transform().setEulerAngles({0.f, 20.f, 0.f});
    body().setVelocity({0.f, 0.f, 10.f});
    c.Move(0.f, 0.f, 0.f, 0.f);
    EXPECT_NEAR(velocityHeading(), 0.f, 1e-3f);

    // Lifted off the ground: no help, and the remembered heading stays at 20.
    car->transform().setPosition({0.f, 3.f, 0.f});
    steps(1);
    ASSERT_FALSE(wheel(0).isGrounded());
    car->transform().setEulerAngles({0.f, 24.f, 0.f});
    body().setVelocity({0.f, 0.f, 10.f});
    c.Move(0.f, 0.f, 0.f, 0.f);
    EXPECT_NEAR(velocityHeading(), 0.f, 1e-3f);
}

TEST_F(CarControllerTest, DownforceGrowsWithSpeed) {
    CarController& c = controller();
    c.m_EngineBraking = 0.f;  // it pushes on the body too, along the car
    for (float speed : {0.f, 10.f, 25.f}) {
        steps(1);
        body().setVelocity(car->transform().forward() * speed);
        c.Move(0.f, 0.f, 0.f, 0.f);
        // Along the car's own down direction, which a car on its springs tilts a little.
        EXPECT_NEAR(glm::dot(body().pendingForce(), car->transform().up()), -c.m_Downforce * speed, 1e-2f)
            << speed << " m/s";
        EXPECT_NEAR(glm::length(body().pendingForce()), c.m_Downforce * speed, 1e-2f);
    }
}

TEST_F(CarControllerTest, RevsCreepTowardsTheSpeedsPlaceInItsGearBand) {
    CarController& c = controller();
    c.m_Topspeed = 100.f;
    // Gear 0 at a tenth of top speed: halfway up the band; the gear factor closes a tenth of
    // the gap each 0.02 s step.
    setSpeedMph(10.f);
    c.Move(0.f, 0.f, 0.f, 0.f);
    EXPECT_NEAR(c.GearFactor(), 0.05f, 1e-4f);
    EXPECT_NEAR(c.Revs(), 0.05f, 1e-4f);
    for (int i = 0; i < 200; ++i) c.Move(0.f, 0.f, 0.f, 0.f);
    EXPECT_NEAR(c.Revs(), 0.5f, 1e-3f);
    // Gear 2 (of 5) spans revs from 1 - (1 - 0.4)^2 = 0.64 to 1 with the default boundary.
    setSpeedMph(45.f);
    for (int i = 0; i < 400; ++i) c.Move(0.f, 0.f, 0.f, 0.f);
    ASSERT_EQ(c.GearNum(), 2);
    EXPECT_NEAR(c.Revs(), 0.64f + (1.f - 0.64f) * 0.25f, 1e-3f);
}

TEST_F(CarControllerTest, MusicSettingSilencesEngineAndSkids) {
    auto& audio = *car->getComponent<CarAudio>();
    runFrames(1);
    EXPECT_TRUE(audio.started());
    EXPECT_EQ(audio.sourceCount(), 4);
    ASSERT_NE(car->findChild(CarAudio::kSourcesName), nullptr);
    EXPECT_TRUE(audio.highAccel()->isPlaying());

    save::writeInt(save::kMusic, 1);
    runFrames(2);
    EXPECT_FALSE(audio.started());
    EXPECT_EQ(audio.sourceCount(), 0);
    EXPECT_EQ(car->findChild(CarAudio::kSourcesName), nullptr) << "the engine sources are gone";
    auto& fx = *controller().m_WheelEffects[0];
    fx.PlayAudio();
    EXPECT_FALSE(fx.PlayingAudio());
    EXPECT_FALSE(fx.entity().getComponent<AudioSource>()->isPlaying());

    save::writeInt(save::kMusic, 0);
    runFrames(1);
    EXPECT_TRUE(audio.started());
    EXPECT_EQ(audio.sourceCount(), 4);
}

TEST_F(CarControllerTest, EngineSoundRunsOnlyWithinTheRollOffDistanceOfTheCamera) {
    auto& audio = *car->getComponent<CarAudio>();
    Entity& eye = createEntity("Camera");
    eye.addComponent<Camera>();
    for (float metres : {audio.maxRolloffDistance + 50.f, 100.f, audio.maxRolloffDistance + 50.f}) {
        eye.transform().setPosition(car->transform().position() + Vec3(metres, 0.f, 0.f));
        runFrames(1);
        const bool near = metres < audio.maxRolloffDistance;
        EXPECT_EQ(audio.started(), near) << metres << " m";
        EXPECT_EQ(audio.sourceCount(), near ? 4 : 0) << metres << " m";
    }
}

TEST_F(CarControllerTest, EngineMixFollowsTheAcceleratorAtIdleRevs) {
    auto& audio = *car->getComponent<CarAudio>();
    struct Case {
        float accel;
        float lowAccel, lowDecel;
    };
    for (Case k : {Case{1.f, 1.f, 0.f}, Case{0.f, 0.f, 1.f}, Case{0.5f, 0.75f, 0.75f}}) {
        controller().Move(0.f, k.accel, 0.f, 0.f);
        runFrames(1);
        ASSERT_TRUE(audio.started());
        EXPECT_NEAR(controller().Revs(), 0.f, 1e-3f);
        EXPECT_NEAR(audio.lowAccel()->volume, k.lowAccel, 1e-3f) << k.accel;
        EXPECT_NEAR(audio.lowDecel()->volume, k.lowDecel, 1e-3f) << k.accel;
        EXPECT_NEAR(audio.highAccel()->volume, 0.f, 1e-3f);
        EXPECT_NEAR(audio.highDecel()->volume, 0.f, 1e-3f);
        EXPECT_NEAR(audio.lowAccel()->pitch, audio.lowPitchMin * audio.pitchMultiplier, 1e-3f);
        EXPECT_NEAR(audio.highAccel()->pitch, audio.lowPitchMin * audio.highPitchMultiplier, 1e-3f);
        EXPECT_EQ(audio.lowAccel()->dopplerLevel, audio.dopplerLevel);
    }
}

TEST_F(CarControllerTest, OnlyOneSkidSoundStartsPerStepWhenAllWheelsSlide) {
    // Sideways at speed: every tyre slides.
    body().setVelocity(car->transform().right() * 12.f);
    steps(1);
    controller().Move(0.f, 0.f, 0.f, 0.f);
    int sliding = 0;
    for (int i = 0; i < 4; ++i) sliding += std::fabs(wheel(i).groundHit().sidewaysSlip) >= controller().m_SlipLimit;
    ASSERT_EQ(sliding, 4);
    int playing = 0, smoking = 0;
    for (auto& fx : controller().m_WheelEffects) {
        playing += fx->PlayingAudio();
        smoking += fx->skidding();
    }
    EXPECT_EQ(playing, 1);
    EXPECT_EQ(smoking, 4) << "every sliding wheel smokes and lays a trail";
    EXPECT_GE(car->findChild("Smoke")->getComponent<ParticleSystem>()->emittedCount(), 4u);
}

TEST_F(CarControllerTest, FinishedSkidTrailsStayForTenSecondsUnderTheSharedParent) {
    auto& fx = *controller().m_WheelEffects[2];
    fx.EmitTyreSmoke();
    Entity* trail = fx.currentTrail();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->parent(), &fx.entity());
    fx.EndSkidTrail();
    Ref<Entity> kept(trail);
    ASSERT_NE(trail->parent(), nullptr);
    EXPECT_EQ(trail->parent()->name(), WheelEffects::kDetachedParentName);
    runSeconds(9.5);
    EXPECT_TRUE(kept);
    runSeconds(1.0);
    EXPECT_FALSE(kept);
}

TEST_F(CarFixture, WheelEffectsWithoutASmokeSystemWarnAndStillLayTrails) {
    WheelEffects* fx = nullptr;
    loadScene("bare", [&](Scene& s) {
        Entity& wheelEntity = s.createEntity("BareWheel");
        wheelEntity.addComponent<WheelCollider>();
        fx = &wheelEntity.addComponent<WheelEffects>();
    });
    runFrames(1);
    EXPECT_TRUE(logs.contains(" no particle system found on car to generate smoke particles"));
    fx->EmitTyreSmoke();
    EXPECT_TRUE(fx->skidding());
    fx->EndSkidTrail();
    EXPECT_FALSE(fx->skidding());
}

}  // namespace

namespace {

class CarLooksTest : public CarFixture {};

TEST_F(CarLooksTest, VisibleWheelsOfTheGameMeshesFollowTheColliders) {
    for (const CarTuning& t : allCarTunings()) {
        loadCar(t, {.role = CarRole::Player, .addLooks = modelLooks(t)});
        driving().press(Pedal::Accelerator);
        steps(30);
        for (int i = 0; i < 4; ++i) {
            Entity* mesh = controller().m_WheelMeshes[std::size_t(i)].get();
            ASSERT_NE(mesh, nullptr) << t.name;
            ASSERT_NE(mesh->getComponent<MeshRenderer>(), nullptr);
            EXPECT_TRUE(mesh->getComponent<MeshRenderer>()->mesh()) << t.name;
            Vec3 p;
            Quat q;
            controller().m_WheelColliders[std::size_t(i)]->getWorldPose(p, q);
            EXPECT_LT(glm::length(mesh->transform().position() - p), 0.25f)
                << t.name << " wheel " << i << " (one step behind)";
        }
    }
}

// A car standing on flat ground: every drawn wheel has the simulated wheel's size and stands
// where it does, its tyre on the road, neither sunk into it nor floating above it.
TEST_F(CarLooksTest, DrawnWheelsStandOnTheSimulatedOnes) {
    for (const CarTuning& t : allCarTunings()) {
        loadCar(t, {.role = CarRole::Player, .addLooks = modelLooks(t)});
        steps(50);  // settled on its springs
        for (std::size_t i = 0; i < 4; ++i) {
            const Entity& drawn = *controller().m_WheelMeshes[i].get();
            const WheelCollider& simulated = *controller().m_WheelColliders[i];
            const auto& mesh = *drawn.getComponent<MeshRenderer>()->mesh();
            const float drawnRadius = mesh.boundsMax.y;
            const float drawnWidth = mesh.boundsMax.x - mesh.boundsMin.x;
            Vec3 hub;
            Quat turn;
            simulated.getWorldPose(hub, turn);
            EXPECT_NEAR(drawnRadius, simulated.radius, 0.005f) << t.name << " wheel " << i;
            // The hub caps stand a little proud of the tyre.
            EXPECT_NEAR(drawnWidth, t.wheels().width, 0.03f) << t.name << " wheel " << i;
            EXPECT_LT(glm::length(drawn.transform().position() - hub), 0.01f) << t.name << " wheel " << i;
            EXPECT_NEAR(drawn.transform().position().y - drawnRadius, 0.f, 0.02f)
                << t.name << " wheel " << i << " tyre off the road";
        }
    }
}

}  // namespace
