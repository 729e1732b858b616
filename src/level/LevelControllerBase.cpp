// Shared level controller steps.
#include "level/LevelControllerBase.h"

#include <algorithm>
#include <string>

#include "level/LevelResult.h"
#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "progress/PrefKeys.h"
#include "progress/Store.h"

using platform::Routine;

Routine LevelControllerBase::CheckForGameOver() {
    co_await platform::waitSeconds(kFinishCheckSeconds);
    OnGameOver();
}

Routine LevelControllerBase::GameOverAnimation() {
    co_await platform::waitSeconds(kFinishPictureDelay);
    if (animationImage) animationImage->setActive(true);
    co_await platform::waitSeconds(kFinishPictureSeconds);
    if (animationImage) animationImage->setActive(false);
}

int LevelControllerBase::storedPlayerNumber() const {
    const int number = progress::readInt(progress::kPlayerNumber);
    if (number >= 0 && number < kPlayerCount) return number;
    platform::log::warning("playerNumber " + std::to_string(number) + " is not a car of the roster; driving car 0");
    return 0;
}

void LevelControllerBase::showOnlyCar(int number) {
    for (const auto& car : players)
        if (car) car->setActive(false);
    player = players[std::size_t(number)];
    if (player) player->setActive(true);
}

platform::Color32 LevelControllerBase::storedPaint() {
    return {std::uint8_t(progress::readInt(progress::kRed, kDefaultPaint.r)),
            std::uint8_t(progress::readInt(progress::kGreen, kDefaultPaint.g)),
            std::uint8_t(progress::readInt(progress::kBlue, kDefaultPaint.b)), 255};
}

void LevelControllerBase::beginFinish(const platform::Event<>& stopCountdown) {
    if (stopCountdown.hasSubscribers()) stopCountdown.raise();
    finishCheck = startRoutine(CheckForGameOver());
    finishCheckRunning = true;
    finishCheckStartedAt = platform::Time::now();
    if (destination) destination->setActive(false);
    lookat = false;
    destination.reset();
    startRoutine(GameOverAnimation());
}

float LevelControllerBase::finishCheckProgress() const {
    if (!finishCheckRunning) return 0.f;
    return float(std::clamp((platform::Time::now() - finishCheckStartedAt) / kFinishCheckSeconds, 0.0, 1.0));
}

bool LevelControllerBase::cancelFinish() {
    if (!finishCheckRunning) return false;
    finishCheckRunning = false;
    stopRoutine(finishCheck);
    return true;
}

void LevelControllerBase::settleResult(bool cityOnly) {
    const bool passed = LevelTime > 0.f;
    level::showResultPanels(passed, levelFailed, levelPassed);
    const int current = progress::levelOfScene(platform::Scenes::activeName());
    if (passed && (!cityOnly || progress::isLondonLevel(current))) {
        const int next = level::nextUnlockedLevel(current);
        if (next != 0) level::recordUnlock(next, stopAnim[std::size_t(next)]);
    }
    platform::Time::setTimeScale(1.f);
}
