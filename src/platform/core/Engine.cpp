// The frame loop (order documented in Engine.h) and the current-engine registration.
#include "platform/core/Engine.h"

#include <atomic>
#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/Lifecycle.h"

namespace platform {
namespace {
// Runs each frame as a fixed sequence of passes over the live components and the installed
// systems. Constructing an engine makes it current and destroying it restores the one before, so
// nested engines must end in reverse order.
Engine* gCurrent = nullptr;  // the engine the static facades read
}

Engine::Engine() : previous_(gCurrent) { gCurrent = this; }

Engine::~Engine() {
    // Scenes go first: their components may still reach systems while they are destroyed.
    scenes_->unloadAll();
    scenes_.reset();
    // The slots are plain pointers into systems_, so they go first: a lookup made while systems
    // are being destroyed gets null, not a dead object.
    slots_.clear();
    systems_.clear();
    gCurrent = previous_;
}

Engine& Engine::current() {
    assert(gCurrent && "no engine is running");
    return *gCurrent;
}

bool Engine::exists() { return gCurrent != nullptr; }

std::size_t detail::nextSystemSlot() {
    // A function-local static is ready at its first call, even when the systemSlot variables of
    // other source files initialise earlier.
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Engine::fillSlot(std::size_t slot, void* system) {
    if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
    if (!slots_[slot]) slots_[slot] = system;
}

void Engine::physicsStep() {
    // While this is set, Time::delta() returns the fixed 0.02 s, so code shared by onFrame and
    // onPhysicsStep can read the same call.
    clock_.setInFixedStep(true);
    scenes_->forEachLiveComponent([](Component& c) {
        Lifecycle::ensureStarted(c);
        c.onPhysicsStep();
    });
    for (auto& s : systems_) s->stepPhysics(Clock::fixedDelta());
    clock_.setInFixedStep(false);
}

void Engine::frame(double realSeconds) {
    // Comes first so that input handlers and all later passes read this frame's delta.
    const int steps = clock_.beginFrame(realSeconds);
    for (auto& s : systems_) s->processInput();
    for (int i = 0; i < steps; ++i) physicsStep();
    scenes_->forEachLiveComponent([](Component& c) {
        Lifecycle::ensureStarted(c);
        c.onFrame();
    });
    routines_.resumeDue();
    scenes_->forEachLiveComponent([](Component& c) {
        Lifecycle::ensureStarted(c);
        c.onLateFrame();
    });
    for (auto& s : systems_) s->afterFrame();
    for (auto& s : systems_) s->render();
    // Scenes are swapped only here, after the component passes, so none of them is walking the old
    // scene's components.
    if (scenes_->loadPending()) {
        scenes_->applyPendingLoad();
        notifySceneLoaded();
    }
    scenes_->applyDestroys();
}

void Engine::loadScene(const std::string& name) {
    scenes_->loadNow(name);
    notifySceneLoaded();
}

void Engine::notifySceneLoaded() {
    for (auto& s : systems_) s->sceneLoaded();
}

}  // namespace platform
