// The level's points counter (tag "POINT"): books a passed level's stars into the best-stars,
// environment and total scores, and shows the total. A video pass is booked like a driven pass
// with the three stars the player is shown, so the level button, the environment total and the
// grand total always agree. It keeps nothing beyond the last values read.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class PointController : public platform::Component {
public:
    // Best star count read for each level, indexed by level number (1-30); only the active
    // level's entry is filled.
    std::array<int, 31> fixedValScene{};
    int currentVal = 0;
    int totalScore = 0;
    int scoreToAdd = 0;
    int scoreBasicEnv = 0;
    int scoreLondonEnv = 0;
    platform::Ref<platform::Text> scoreBoard;

    void onEnable() override;
    void onDisable() override;

    void ShowPoints();
    void CountPoint();
    // Books the run's "Star" the HUD wrote for a video pass.
    void AddVideoReward();
    // What booking `stars` for the active level would add to the totals.
    int improvementFor(int stars) const;

private:
    void show(int total);
};
