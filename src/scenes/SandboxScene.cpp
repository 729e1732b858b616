// Sandbox: objects that turn every frame, so a run shows the loop is alive.
#include "scenes/SandboxScene.h"

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace scenes {
namespace {

class Spinner : public platform::Component {
public:
    explicit Spinner(float degreesPerSecond) : speed_(degreesPerSecond) {}
    void onFrame() override { transform().rotate({0.f, speed_ * platform::Time::delta(), 0.f}); }

private:
    float speed_;
};

}  // namespace

void buildSandboxScene(platform::Scene& scene) {
    for (int i = 0; i < 5; ++i) {
        platform::Entity& e = scene.createEntity("Spinner" + std::to_string(i));
        e.transform().setPosition({float(i) * 3.f, 0.f, 0.f});
        e.addComponent<Spinner>(30.f * float(i + 1));
    }
}

}  // namespace scenes
