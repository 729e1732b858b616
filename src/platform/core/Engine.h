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

#include <cstddef>
#include <memory>
#include <type_traits>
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

// The interfaces a system is also found by, beside its own type: an interface names itself in a
// member `using FoundAs = SystemInterfaces<Interface>;`, and every system that implements it
// inherits that. A system implementing two such interfaces lists both in its own FoundAs.
template <class... Interfaces>
struct SystemInterfaces {};

namespace detail {
std::size_t nextSystemSlot();
// Each type that systems are found by gets its own slot number, the same in every engine.
template <class T>
inline const std::size_t systemSlot = nextSystemSlot();

template <class T, class = void>
struct InterfacesOf {
    using type = SystemInterfaces<>;
};
template <class T>
struct InterfacesOf<T, std::void_t<typename T::FoundAs>> {
    using type = typename T::FoundAs;
};
}  // namespace detail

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

    // Installs a system in its type's slot and in those of the interfaces it is found as. Where
    // two fill one slot, the first installed is the one found.
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        fillSlots(ref, typename detail::InterfacesOf<T>::type{});
        return ref;
    }
    // The installed system of type T (or implementing interface T), or null: one array read.
    template <class T>
    T* system() const {
        const std::size_t slot = detail::systemSlot<std::remove_cv_t<T>>;
        return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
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
    template <class T, class... Interfaces>
    void fillSlots(T& system, SystemInterfaces<Interfaces...>) {
        static_assert((std::is_base_of_v<Interfaces, T> && ...), "a system is found only as what it is");
        fillSlot(detail::systemSlot<T>, &system);
        (fillSlot(detail::systemSlot<Interfaces>, static_cast<Interfaces*>(&system)), ...);
    }
    void fillSlot(std::size_t slot, void* system);
    void physicsStep();
    Engine* previous_;
    Clock clock_;
    std::unique_ptr<SceneManager> scenes_ = std::make_unique<SceneManager>();
    RoutineScheduler routines_{clock_};
    Random random_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<void*> slots_;  // by detail::systemSlot<T>, each holding a T*
    bool quitRequested_ = false;
};

}  // namespace platform
