// Blinking lamps and a parked car's indicators: timing on game time, who may start them, and
// going dark after the contact ends.
#include "platform/core/Clock.h"
#include "platform/physics/BoxCollider.h"
#include "vehicle/Blinkers.h"
#include "vehicle/CarFixture.h"
#include "vehicle/ParkedCarsBlinkerController.h"

using namespace platform;
using namespace vehicle_test;

namespace {

// Runs frames up to chosen moments of game time and reads whether lamp renderers are enabled. The
// parked car tests push a tagged crate into the car and follow two flags of its controller:
// `callBlinker` is true while a bump may start the flashing and false while it runs, and `looper`
// is set by contact and cleared afterwards. The tag decides whether a contact starts the lamps.
class PropsTest : public CarFixture {
protected:
    // Runs to `seconds` of game time (60 fps frames) and tells whether `r` is shown.
    bool shownAt(double seconds, const MeshRenderer& r) {
        while (Time::now() < seconds - 1e-9) runFrames(1);
        // The time is absolute, so calls must come in rising order; for a moment already past no
        // frame runs and the present state is returned.
        return r.enabled();
    }
};

TEST_F(PropsTest, LampBlinksEveryBlinkerTime) {
    MeshRenderer* lamp = nullptr;
    loadScene("lamp", [&](Scene& s) {
        Entity& e = s.createEntity("Lamp");
        lamp = &e.addComponent<MeshRenderer>();
        e.addComponent<Blinkers>();
    });
    // The samples lie halfway between changes a tenth of a second apart, so being a frame late
    // (about 0.017 s) does not alter the answer.
    EXPECT_TRUE(shownAt(0.05, *lamp));
    EXPECT_FALSE(shownAt(0.15, *lamp));
    EXPECT_TRUE(shownAt(0.25, *lamp));
    EXPECT_FALSE(shownAt(0.35, *lamp));
    EXPECT_TRUE(shownAt(0.45, *lamp));
}

class ParkedCarTest : public PropsTest {
protected:
    Entity* crate = nullptr;
    ParkedCarsBlinkerController* blinker = nullptr;
    void loadParked(const char* crateTag) {
        loadScene("parked", [&](Scene& s) {
            flatGround(s);
            car = &buildCar(s, playerCarTuning(3), {.role = CarRole::Parked});
            blinker = car->getComponent<ParkedCarsBlinkerController>();
            crate = &s.createEntity("Crate");
            crate->setTag(crateTag);
            // Half the crate's 3 m length puts its near face at z = -3.1, clear of the car until
            // it is pushed.
            crate->transform().setPosition({0.f, 0.6f, -4.6f});
            crate->addComponent<RigidBody>().setMass(800.f);
            crate->addComponent<BoxCollider>(Vec3(1.6f, 1.2f, 3.f));
        });
        runFrames(1);
    }
    // Rolls the crate into the parked car's side.
    void bump() { crate->getComponent<RigidBody>()->setVelocity({0.f, 0.f, 3.f}); }
    MeshRenderer& lamp(std::size_t i) { return *blinker->renderer[i]; }
};

TEST_F(ParkedCarTest, BumpByAnotherCarKeepsTheLampsDark) {
    loadParked("AiCar");
    bump();
    for (int i = 0; i < 120; ++i) {
        runFrames(1);
        for (std::size_t k = 0; k < ParkedCarsBlinkerController::kLampCount; ++k) ASSERT_FALSE(lamp(k).enabled());
    }
    // Without this the test would also pass if the crate had missed the car.
    EXPECT_TRUE(blinker->looper) << "the contact itself was seen";
}

TEST_F(ParkedCarTest, PlayersBumpFlashesAtFiveHertzAndGoesDarkAboutASecondAfterTheContact) {
    loadParked("Player");
    bump();
    // Limits the wait to 300 frames, 5 s, so a bump that starts nothing fails the check below
    // instead of hanging.
    int n = 0;
    while (blinker->callBlinker && n++ < 300) runFrames(1);
    ASSERT_FALSE(blinker->callBlinker) << "the bump started the flashing";
    const double start = Time::now();
    for (std::size_t k = 0; k < ParkedCarsBlinkerController::kLampCount; ++k) EXPECT_TRUE(lamp(k).enabled());
    // A second bump while flashing starts no second flash routine: the rhythm stays 5 Hz.
    Collision again;
    again.collider = crate->getComponent<Collider>();
    // Calls the handler directly, as a real second contact would be hard to time within the
    // flashing.
    blinker->onCollisionEnter(again);
    EXPECT_TRUE(shownAt(start + 0.05, lamp(0)));
    EXPECT_FALSE(shownAt(start + 0.15, lamp(0)));
    EXPECT_TRUE(shownAt(start + 0.25, lamp(5)));
    EXPECT_FALSE(shownAt(start + 0.35, lamp(5)));

    // Moved far away and stopped, so the contact ends at a known moment and cannot come back.
    crate->transform().setPosition({0.f, 0.6f, -30.f});
    crate->getComponent<RigidBody>()->setVelocity(Vec3(0.f));
    runFrames(2);
    const double ended = Time::now();
    // Still false just after the contact: the flashing runs on for a while and a new bump cannot
    // start it yet.
    EXPECT_FALSE(blinker->callBlinker);
    while (Time::now() < ended + 1.4) runFrames(1);
    for (std::size_t k = 0; k < ParkedCarsBlinkerController::kLampCount; ++k) EXPECT_FALSE(lamp(k).enabled());
    EXPECT_TRUE(blinker->callBlinker) << "armed again for the next bump";
    EXPECT_FALSE(blinker->looper);
}

}  // namespace
