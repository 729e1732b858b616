// Drives the level it is added to the way a player does: it presses and releases the pedals and
// turns the wheel of the level's driving input, which takes a press only where the control shows
// and nothing covers it, following the level's route
// (LevelRoute) forward and in reverse, and parks in the last marker. On the first level it skips the tutorial with the
// skip button. It records the level's outcome once the level controller has decided it. It never moves the car or
// changes level state by any other way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "autopilot/Driver.h"
#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "vehicle/DrivingInput.h"

namespace autopilot {

struct LevelOutcome {
    int level = 0;
    bool decided = false;
    bool passed = false;
    int stars = 0;         // 0 when failed
    int secondsLeft = 0;   // the countdown when the level ended
    bool stopped = false;  // the run was ended (the window closed, a signal) before the level was decided
};

// "level 05: passed, 3 stars, 74 s left" / "level 05: failed, 0 s left" / "level 05: stopped".
std::string describe(const LevelOutcome& outcome);

class Autopilot : public platform::Component {
public:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onLateFrame() override;

    const LevelOutcome& outcome() const { return outcome_; }
    bool driving() const { return driver_.has_value(); }
    const Driver* driver() const { return driver_ ? &*driver_ : nullptr; }

private:
    void GameDecided();
    void TutorialEnded();
    bool ready();
    void startDriving();
    void press(DrivingInput::Control pedal, bool down, bool& held);
    void closeFullScreenAd();
    void steerTo(float steering);
    Observation observe();

    int level_ = 0;
    LevelOutcome outcome_;
    bool gameOver_ = false;
    bool skipped_ = false;
    int tutorialEnds_ = 0;
    int framesSeen_ = 0;
    std::optional<Driver> driver_;
    platform::Ref<platform::Entity> car_;
    CarGeometry geometry_;
    platform::Ref<DrivingInput> driving_;
    bool acc_ = false, rev_ = false, brake_ = false;
    bool onWheel_ = false;
    std::vector<std::pair<platform::Ref<platform::Entity>, platform::Vec2>> traffic_;
};

}  // namespace autopilot
