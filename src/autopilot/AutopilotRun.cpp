// Each level runs until its controller has decided it, or until its countdown has surely run
// out: a car that is stuck fails the level the way a player would, by the clock.
#include "autopilot/AutopilotRun.h"

#include "level/SceneManagerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "progress/PrefKeys.h"

namespace autopilot {
namespace {

constexpr double kGraceSeconds = 30.0;  // past the countdown, for the time-out and the result

}  // namespace

std::vector<LevelOutcome> playLevels(platform::Engine& engine, const NextFrame& nextFrame,
                                     const std::vector<int>& levels, std::ostream& out) {
    std::vector<LevelOutcome> outcomes;
    for (int level : levels) {
        engine.loadScene(progress::levelSceneName(level));
        platform::Ref<Autopilot> pilot(&platform::createEntity("Autopilot").addComponent<Autopilot>());
        double minutes = 10.0;
        if (auto manager = platform::findByName("SceneManager"))
            if (auto* c = manager->getComponent<SceneManagerScript>()) minutes = c->LevelTime;
        const double until = platform::Time::now() + minutes * 60.0 + kGraceSeconds;
        LevelOutcome outcome;
        outcome.level = level;
        bool open = true;
        while (pilot && !pilot->outcome().decided && platform::Time::now() < until) {
            if (!(open = nextFrame())) break;
        }
        if (pilot && pilot->outcome().decided) outcome = pilot->outcome();
        outcome.stopped = !open && !outcome.decided;
        outcomes.push_back(outcome);
        out << describe(outcome) << std::endl;
        if (!open) break;
    }
    return outcomes;
}

}  // namespace autopilot
