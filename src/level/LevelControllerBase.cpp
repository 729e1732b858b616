// Shared level controller steps.
#include "level/LevelControllerBase.h"

#include <algorithm>
#include <string>

#include "level/LevelResult.h"
#include "level/MarkerLook.h"
#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/physics/RigidBody.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

using platform::Routine;

// The finish picture claims the park, so it shows only once the check has passed.
Routine LevelControllerBase::CheckForGameOver() {
    // Until this wait ends, cancelFinish() can stop the routine, and then neither the picture nor
    // OnGameOver() happens.
    co_await platform::waitSeconds(kFinishCheckSeconds);
    // The picture runs as a routine of its own, so OnGameOver() does not wait for the picture's
    // two seconds to pass.
    startRoutine(GameOverAnimation());
    OnGameOver();
}

Routine LevelControllerBase::GameOverAnimation() {
    if (animationImage) animationImage->setActive(true);
    co_await platform::waitSeconds(kFinishPictureSeconds);
    if (animationImage) animationImage->setActive(false);
}

int LevelControllerBase::storedPlayerNumber() const {
    const int number = save::readInt(save::kPlayerNumber);
    // The result indexes `players`, so with five cars 0 to 4 pass, while -1 or 5 logs a warning
    // and gives 0.
    if (number >= 0 && number < kPlayerCount) return number;
    platform::log::warning("playerNumber " + std::to_string(number) + " is not a car of the roster; driving car 0");
    return 0;
}

void LevelControllerBase::placePlayer(const platform::Vec3& position) {
    if (!player) return;
    player->transform().setPosition(position);
    player->transform().setEulerAngles({0.f, StartingRotationY, 0.f});
    // Without this reset a car brought back from a fall would keep its falling speed and spin at
    // the start pose.
    if (auto* body = player->getComponent<platform::RigidBody>()) {
        body->setVelocity(platform::Vec3{0.f});
        body->setAngularVelocity(platform::Vec3{0.f});
    }
}

// Walls close the worlds; this catches whatever still gets past them.
void LevelControllerBase::onPhysicsStep() {
    // The test is on world height: y = -10.5 brings the car back, y = -10 does not. A hidden car
    // is left alone.
    if (player && player->activeInHierarchy() && player->transform().position().y < -kFallDepth) {
        platform::log::warning("the car fell off the world; putting it back at the start");
        placePlayer(StartingPosition);
    }
}

void LevelControllerBase::showOnlyCar(int number) {
    for (const auto& car : players)
        if (car) car->setActive(false);
    // `number` is not checked here, so callers must pass 0 to kPlayerCount - 1, as
    // storedPlayerNumber() gives. An empty slot leaves `player` null.
    player = players[std::size_t(number)];
    if (player) player->setActive(true);
}

void LevelControllerBase::beginFinish(const platform::Event<>& stopCountdown) {
    if (stopCountdown.hasSubscribers()) stopCountdown.raise();
    // The handle is what cancelFinish() stops, and the start time below is what
    // finishCheckProgress() measures from.
    finishCheck = startRoutine(CheckForGameOver());
    finishCheckRunning = true;
    finishCheckStartedAt = platform::Time::now();
    // Unseen but still in the world: a car that drives on out of it cancels the check.
    if (destination) level::setMarkerDrawn(*destination, false);
    lookat = false;
    // Dropped only after the marker is hidden through it; from here getDestination() returns null.
    destination.reset();
}

float LevelControllerBase::finishCheckProgress() const {
    if (!finishCheckRunning) return 0.f;
    // 1.5 s into the 2 s check gives 0.75. The clamp holds the value at 1 if the flag stays set
    // for longer.
    return float(std::clamp((platform::Time::now() - finishCheckStartedAt) / kFinishCheckSeconds, 0.0, 1.0));
}

bool LevelControllerBase::cancelFinish() {
    if (!finishCheckRunning) return false;
    // Cleared first, so a second call finds no check running and returns false.
    finishCheckRunning = false;
    stopRoutine(finishCheck);
    if (animationImage) animationImage->setActive(false);
    return true;
}

void LevelControllerBase::settleResult(bool cityOnly) {
    const bool passed = LevelTime > 0.f;
    level::showResultPanels(passed, levelFailed, levelPassed);
    const int current = save::levelOfScene(platform::Scenes::activeName());
    if (passed && (!cityOnly || save::isLondonLevel(current))) {
        // A result of 0 means there is nothing to unlock. Any other value indexes `stopAnim`, so
        // it must stay below 31.
        const int next = level::nextUnlockedLevel(current);
        if (next != 0) level::recordUnlock(next, stopAnim[std::size_t(next)]);
    }
    platform::Time::setTimeScale(1.f);
}
