// Points bookkeeping. A level's best only grows; both sums grow by exactly the improvement.
#include "level/PointController.h"

#include <algorithm>
#include <string>

#include "level/CanvasManagerScript.h"
#include "platform/core/Scenes.h"
#include "progress/PrefKeys.h"
#include "progress/Store.h"

using progress::readInt;
using progress::writeInt;

void PointController::onEnable() {
    CanvasManagerScript::OnActionAddedVideoReward.subscribe(this, &PointController::AddVideoReward);
}

void PointController::onDisable() {
    CanvasManagerScript::OnActionAddedVideoReward.unsubscribe(this, &PointController::AddVideoReward);
}

void PointController::show(int total) {
    if (scoreBoard) scoreBoard->text = std::to_string(total);
}

void PointController::ShowPoints() {
    totalScore = readInt(progress::kMainScore);
    show(totalScore);
}

void PointController::CountPoint() {
    const int level = progress::levelOfScene(platform::Scenes::activeName());
    // Another game on this save may have booked stars since this one loaded it: the sums and the
    // level's best are read again and written back in one transaction.
    const auto booking = progress::oneAction();
    progress::rereadForUpdate({progress::kMainScore, progress::kScoreBasic, progress::kScoreLondon,
                               level != 0 ? progress::bestStarsKey(level) : std::string()});
    currentVal = readInt(progress::kStar);
    totalScore = readInt(progress::kMainScore);
    scoreBasicEnv = readInt(progress::kScoreBasic);
    scoreLondonEnv = readInt(progress::kScoreLondon);

    if (level == 0) {
        writeInt(progress::kMainScore, totalScore);
        show(totalScore);
        return;
    }

    const int best = readInt(progress::bestStarsKey(level));
    fixedValScene[std::size_t(level)] = best;
    // A worse run adds nothing, even when an earlier booking of this scene left a difference.
    scoreToAdd = 0;
    if (currentVal >= best) {
        scoreToAdd = currentVal - best;
        writeInt(progress::bestStarsKey(level), currentVal);
        if (progress::isLondonLevel(level)) {
            scoreLondonEnv += scoreToAdd;
            writeInt(progress::kScoreLondon, scoreLondonEnv);
        } else {
            scoreBasicEnv += scoreToAdd;
            writeInt(progress::kScoreBasic, scoreBasicEnv);
        }
    }
    totalScore += scoreToAdd;
    writeInt(progress::kMainScore, totalScore);
    show(totalScore);
}

void PointController::AddVideoReward() { CountPoint(); }

int PointController::improvementFor(int stars) const {
    const int level = progress::levelOfScene(platform::Scenes::activeName());
    if (level == 0) return 0;
    return std::max(0, stars - readInt(progress::bestStarsKey(level)));
}
