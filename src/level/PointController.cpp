// Points bookkeeping. A level's best only grows; both sums grow by exactly the improvement.
#include "level/PointController.h"

#include <algorithm>
#include <string>

#include "level/CanvasManagerScript.h"
#include "platform/core/Scenes.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

using save::readInt;
using save::writeInt;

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
    totalScore = readInt(save::kMainScore);
    show(totalScore);
}

void PointController::CountPoint() {
    const int level = save::levelOfScene(platform::Scenes::activeName());
    // Another game on this save may have booked stars since this one loaded it: the sums and the
    // level's best are read again and written back in one transaction.
    const auto booking = save::oneAction();
    save::rereadForUpdate({save::kMainScore, save::kScoreBasic, save::kScoreLondon,
                           level != 0 ? save::bestStarsKey(level) : std::string()});
    currentVal = readInt(save::kStar);
    totalScore = readInt(save::kMainScore);
    scoreBasicEnv = readInt(save::kScoreBasic);
    scoreLondonEnv = readInt(save::kScoreLondon);

    if (level == 0) {
        writeInt(save::kMainScore, totalScore);
        show(totalScore);
        return;
    }

    const int best = readInt(save::bestStarsKey(level));
    fixedValScene[std::size_t(level)] = best;
    // A worse run adds nothing, even when an earlier booking of this scene left a difference.
    scoreToAdd = 0;
    if (currentVal >= best) {
        scoreToAdd = currentVal - best;
        writeInt(save::bestStarsKey(level), currentVal);
        if (save::isLondonLevel(level)) {
            scoreLondonEnv += scoreToAdd;
            writeInt(save::kScoreLondon, scoreLondonEnv);
        } else {
            scoreBasicEnv += scoreToAdd;
            writeInt(save::kScoreBasic, scoreBasicEnv);
        }
    }
    totalScore += scoreToAdd;
    writeInt(save::kMainScore, totalScore);
    show(totalScore);
}

// Reads the stored star count like a driven pass, so that value has to be written before the event
// is raised.
void PointController::AddVideoReward() { CountPoint(); }

int PointController::improvementFor(int stars) const {
    const int level = save::levelOfScene(platform::Scenes::activeName());
    if (level == 0) return 0;
    return std::max(0, stars - readInt(save::bestStarsKey(level)));
}
