// A level scene for behaviour tests: five cars, markers, the whole HUD from the level rig, and
// the two persistent services. Frames are 0.02 s so that game-time waits land on exact frames.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "level/CanvasManagerScript.h"
#include "level/LevelRig.h"
#include "level/MarkerLook.h"
#include "level/SceneManagerScript.h"
#include "platform/core/Entity.h"
#include "platform/core/Event.h"
#include "support/TestSupport.h"

class GoogleAdManager;
namespace platform::ads {
class ScriptedAds;
}

namespace testing_support {

// The start (a minute on the clock, the car at (10, 0, -20) facing +X) and the scene around it.
struct LevelOptions : level::LevelStart {
    LevelOptions() : LevelStart{1.f, {10.f, 0.f, -20.f}, 90.f} {}

    std::string scene = "parking_lot_level05";
    int markers = 3;
    // Where the markers stand (overrides `markers`); by default in a row along +Z.
    std::vector<platform::Vec3> markerPositions;
    // Each car gets a gravity-free box body, for contact tests in a physics world.
    bool solidCars = false;
    // The five roster cars as the levels build them, on flat ground; the world must be running.
    bool realCars = false;
    // Each car gets a one-material renderer and the paint component.
    bool paintableCars = false;
};

// Counts the raises of a parameterless event while it lives.
class RaiseCounter {
public:
    explicit RaiseCounter(platform::Event<>& event) : event_(event) { event_.subscribe(this, &RaiseCounter::hit); }
    ~RaiseCounter() { event_.unsubscribe(this, &RaiseCounter::hit); }
    RaiseCounter(const RaiseCounter&) = delete;
    RaiseCounter& operator=(const RaiseCounter&) = delete;
    int count = 0;

private:
    void hit() { ++count; }
    platform::Event<>& event_;
};

class LevelFixture : public EngineFixture {
protected:
    LevelFixture();
    static constexpr double kFrame = 0.02;

    // Registers the level scene under `options.scene` and loads it at once.
    void loadLevel(const LevelOptions& options = {});
    void runGameSeconds(double seconds) { runSeconds(seconds, kFrame); }
    void runGameFrames(int frames) { runFrames(frames, kFrame); }

    // Contacts as the car's collision watcher reports them.
    static void enterMarker();
    static void leaveMarker();
    // Clicks the active button bound to `operation`; false when there is none.
    bool click(const std::string& operation);

    SceneManagerScript& manager() const { return *rig.sceneManager; }
    CanvasManagerScript& hud() const { return *rig.hud; }
    // The active car, if exactly one car is shown.
    platform::Entity* shownCar() const;
    static bool shown(const platform::Ref<platform::Entity>& e) { return e && e->activeInHierarchy(); }
    // A marker the player can see (a finishing marker stays in the world undrawn).
    static bool drawn(const platform::Entity* marker) { return marker && level::markerDrawn(*marker); }

    level::LevelRig rig;
    std::array<platform::Entity*, 5> cars{};
    std::vector<platform::Entity*> markers;
    platform::ads::ScriptedAds& ads;
    platform::Entity* adsService = nullptr;
    GoogleAdManager* adManager = nullptr;
    platform::Entity* audioService = nullptr;
};

}  // namespace testing_support
