// Physics steps at 50 Hz, frames at 60 or 144: a car at speed must be drawn, and followed by the
// chase camera, a little further on in every frame, while the game still reads the simulated
// pose; a car put somewhere by hand is drawn there at once.
#include "platform/render/MeshRenderer.h"
#include "support/TestSupport.h"
#include "vehicle/CarFixture.h"
#include "vehicle/SmoothFollow.h"

using namespace platform;
using namespace vehicle_test;

namespace {

Entity* firstRenderer(Entity& e) {
    if (e.getComponent<MeshRenderer>()) return &e;
    for (Entity* c : e.children())
        if (Entity* found = firstRenderer(*c)) return found;
    return nullptr;
}

class DrawnMotionTest : public CarFixture {
protected:
    SmoothFollow* camera = nullptr;
    Entity* bodyMesh = nullptr;

    void load() {
        loadCar(playerCarTuning(1), {.role = CarRole::Computer}, [&](Scene& s) {
            Entity& e = s.createEntity("Camera");
            camera = &e.addComponent<SmoothFollow>();
            camera->targets.emplace_back(car);
        });
        bodyMesh = firstRenderer(*car);
        ASSERT_NE(bodyMesh, nullptr);
        steps(25);  // settled on its springs
    }
    // Keeps the car rolling at `speed` without a driver, as if coasting on ice.
    void rollAt(float speed) { body().setVelocity(car->transform().forward() * speed); }
    float along(const Vec3& p) const { return glm::dot(p, car->transform().forward()); }
};

TEST_F(DrawnMotionTest, EveryFrameDrawsAndFollowsTheCarFurtherOn) {
    for (double hz : {60.0, 144.0}) {
        load();
        controller().m_EngineBraking = 0.f;
        rollAt(10.f);
        runFrames(3, 1.0 / hz);
        const double dt = 1.0 / hz;
        float drawn = along(bodyMesh->transform().drawnPosition());
        float followed = along(camera->transform().position());
        float simulated = along(car->transform().position());
        int framesWithoutAStep = 0;
        for (int i = 0; i < int(hz); ++i) {
            runFrames(1, dt);
            const float d = along(bodyMesh->transform().drawnPosition());
            const float f = along(camera->transform().position());
            const float s = along(car->transform().position());
            EXPECT_NEAR(d - drawn, 10.f * float(dt), 0.3f * 10.f * float(dt)) << hz << " Hz, frame " << i;
            EXPECT_GT(f - followed, 0.5f * 10.f * float(dt)) << hz << " Hz, frame " << i << ": the camera holds";
            if (s == simulated) ++framesWithoutAStep;
            drawn = d;
            followed = f;
            simulated = s;
        }
        // The fault this guards against: those frames used to show the car where it was.
        EXPECT_GT(framesWithoutAStep, hz == 60.0 ? 5 : 80) << "the game keeps reading the stepped pose";
    }
}

TEST_F(DrawnMotionTest, ACarPutSomewhereByHandIsDrawnThereAtOnce) {
    load();
    rollAt(10.f);
    runFrames(7, 1.0 / 144.0);
    const Vec3 put{40.f, 0.f, -30.f};
    car->transform().setPosition(put);
    const Vec3 offset = bodyMesh->transform().position() - put;
    EXPECT_NEAR(glm::distance(bodyMesh->transform().drawnPosition(), put + offset), 0.f, 1e-4f);
    runFrames(1, 1.0 / 144.0);  // the next frame blends from the new place, not the old one
    EXPECT_LT(glm::distance(bodyMesh->transform().drawnPosition(), put + offset), 0.5f);
}

}  // namespace
