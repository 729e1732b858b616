// The level's points counter (tag "POINT"): books a passed level's stars into the best-stars,
// environment and total scores, adds the video reward, and shows the total. It keeps nothing
// beyond the last values read; the store holds everything that lasts.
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
    int videoReward = 3;
    platform::Ref<platform::Text> scoreBoard;

    void onEnable() override;
    void onDisable() override;

    void ShowPoints();
    void CountPoint();
    void AddVideoReward();

private:
    void show(int total);
};
