// The bump sound on a real car in the physics world: rolled into a wall it thuds, louder and
// with a stronger gamepad shake the faster it hits; settling on the ground makes no sound.
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/physics/RigidBody.h"
#include "vehicle/CarFixture.h"
#include "vehicle/CarTuning.h"
#include "vehicle/ImpactSound.h"

namespace {

class ImpactSoundTest : public vehicle_test::CarFixture {
protected:
    platform::InputSystem& input = engine.addSystem<platform::InputSystem>();
    // A car a short roll from a wall across its path, moving at `speed` m/s towards it: close
    // enough that engine braking cannot stop it first.
    ImpactSound& crashAt(float speed) {
        CarBuildOptions o;
        o.role = CarRole::Player;
        loadCar(playerCarTuning(0), o, [](platform::Scene& s) {
            platform::Entity& wall = s.createEntity("Wall");
            wall.transform().setPosition({0.f, 1.f, 3.5f});
            wall.addComponent<platform::BoxCollider>(platform::Vec3(10.f, 2.f, 0.5f));
        });
        addImpactSound(*car);
        steps(25);  // settled on its wheels: no sound for that
        EXPECT_EQ(car->getComponent<ImpactSound>()->source->playCount(), 0u);
        body().setVelocity({0.f, 0.f, speed});
        steps(150);
        return *car->getComponent<ImpactSound>();
    }
};

TEST_F(ImpactSoundTest, AHarderHitIsLouderAndShakesThePadHarder) {
    struct Hit {
        float speed;
        float volume, rumble;
        std::uint64_t plays;
    };
    std::vector<Hit> hits;
    for (const float speed : {3.f, 8.f}) {
        ImpactSound& sound = crashAt(speed);
        hits.push_back({speed, sound.source->volume, input.lastRumble(), sound.source->playCount()});
    }
    EXPECT_GE(hits[0].plays, 1u);
    EXPECT_GE(hits[1].plays, 1u);
    EXPECT_GT(hits[1].volume, hits[0].volume + 0.3f);
    EXPECT_GT(hits[1].rumble, hits[0].rumble + 0.3f);
    EXPECT_LE(hits[1].volume, 1.f);
}

}  // namespace
