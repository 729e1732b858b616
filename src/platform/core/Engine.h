// The engine hub: clock, scenes, routines, random numbers and the pluggable systems (physics,
// rendering, audio, input, ads, preferences). One Engine is current at a time; the static facades
// (Time, Scenes, lookups, Prefs, ...) read it.
//
// One frame, in this order:
//   1. systems turn input events into pointer and key events and deliver them;
//   2. zero or more fixed physics steps of 0.02 s from an accumulator of scaled time; each step
//      calls onPhysicsStep everywhere, then lets the systems step the world and deliver trigger
//      and contact callbacks;
//   3. onFrame everywhere;
//   4. routines whose wait is over resume, in the order they were started;
//   5. onLateFrame everywhere;
//   6. systems render (nothing in headless runs; the renderer skips a frame that ends in a load);
//   7. a requested scene load happens, then deferred destroys.
// A component that has not started yet gets onStart before its first physics step or frame.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scenes.h"

namespace platform {

// A backend piece plugged into the frame. Every hook is optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void processInput() {}
    virtual void stepPhysics(float /*dt*/) {}  // after onPhysicsStep: step the world, deliver contacts
    virtual void afterFrame() {}               // after onLateFrame, before rendering
    virtual void render() {}
    virtual void sceneLoaded() {}  // after a load completed and its starts ran
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    Clock& clock() { return clock_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }
    Random& random() { return random_; }

    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Whether the game may offer to quit: a desktop window closes, while a browser tab or a phone
    // app is left the system's own way.
    static constexpr bool canQuit() {
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
        return false;
#else
        return true;
#endif
    }
    // Ends the run after the current frame (where quitting makes sense).
    void requestQuit() { quitRequested_ = canQuit(); }
    bool quitRequested() const { return quitRequested_; }

    // Runs one frame that took `realSeconds` of wall time.
    void frame(double realSeconds);
    // Loads a scene at once (start-up, tests) and runs its starts.
    void loadScene(const std::string& name);
    void notifySceneLoaded();

private:
    void physicsStep();
    Engine* previous_;
    Clock clock_;
    std::unique_ptr<SceneManager> scenes_ = std::make_unique<SceneManager>();
    RoutineScheduler routines_{clock_};
    Random random_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    bool quitRequested_ = false;
};

}  // namespace platform
