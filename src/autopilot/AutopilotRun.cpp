// Each level runs until its controller has decided it, or until its countdown has surely run
// out: a car that is stuck fails the level the way a player would, by the clock.
#include "autopilot/AutopilotRun.h"

#include "level/SceneManagerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"

namespace autopilot {
namespace {

constexpr double kGraceSeconds = 30.0;  // past the countdown, for the time-out and the result

}  // namespace

LevelSeries::LevelSeries(platform::Engine& engine, std::vector<int> levels, std::ostream& out)
    : engine_(engine), levels_(std::move(levels)), out_(out) {
    if (!levels_.empty()) start();
}

void LevelSeries::start() {
    const int level = levels_[outcomes_.size()];
    engine_.loadScene(save::levelSceneName(level));
    pilot_ = platform::Ref<Autopilot>(&platform::createEntity("Autopilot").addComponent<Autopilot>());
    double minutes = 10.0;
    if (auto manager = platform::findByName(names::kSceneManager))
        if (auto* c = manager->getComponent<SceneManagerScript>()) minutes = c->LevelTime;
    until_ = platform::Time::now() + minutes * 60.0 + kGraceSeconds;
}

void LevelSeries::finish(bool stopped) {
    LevelOutcome outcome;
    outcome.level = levels_[outcomes_.size()];
    if (pilot_ && pilot_->outcome().decided) outcome = pilot_->outcome();
    outcome.stopped = stopped && !outcome.decided;
    outcomes_.push_back(outcome);
    out_ << describe(outcome) << std::endl;
}

bool LevelSeries::afterFrame() {
    if (outcomes_.size() == levels_.size()) return true;
    if (pilot_ && !pilot_->outcome().decided && platform::Time::now() < until_) return false;
    finish(/*stopped=*/false);
    if (outcomes_.size() == levels_.size()) return true;
    start();
    return false;
}

void LevelSeries::abandon() {
    if (outcomes_.size() < levels_.size()) finish(/*stopped=*/true);
    levels_.resize(outcomes_.size());
}

bool LevelSeries::passed() const {
    for (const LevelOutcome& o : outcomes_)
        if (!o.passed) return false;
    return outcomes_.size() == levels_.size();
}

std::vector<LevelOutcome> playLevels(platform::Engine& engine, const NextFrame& nextFrame,
                                     const std::vector<int>& levels, std::ostream& out) {
    LevelSeries series(engine, levels, out);
    while (!series.afterFrame()) {
        if (!nextFrame()) {
            series.abandon();
            break;
        }
    }
    return series.outcomes();
}

}  // namespace autopilot
