// What the two level controllers share: the scene-set fields of a level (cars, markers, start
// pose, length, result panels), the finish check and finish picture, and the stored paint. Each
// controller decides the result itself and raises its own events.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "save/Store.h"

class LevelControllerBase : public platform::Component {
public:
    static constexpr int kPlayerCount = 5;
    static constexpr int kPoliceCar = 3;
    static constexpr double kFinishCheckSeconds = 2.0;
    static constexpr double kFinishPictureSeconds = 2.0;
    static constexpr platform::Color32 kDefaultPaint = save::kDefaultPaint;
    // A car this far below the ground has left the world; it is put back at the start.
    static constexpr float kFallDepth = 10.f;

    std::array<platform::Ref<platform::Entity>, kPlayerCount> players;
    platform::Ref<platform::Entity> player;
    int playerNumber = 0;
    std::vector<platform::Ref<platform::Entity>> destinations;
    platform::Ref<platform::Entity> destination;
    int destinationNumber = 0;
    platform::Vec3 StartingPosition{0.f};
    float StartingRotationY = 0.f;
    float LevelTime = 10.f;  // minutes; 0 once timed out, 1 after a video continue
    platform::RoutineHandle finishCheck;
    bool finishCheckRunning = false;
    double finishCheckStartedAt = 0.0;  // game time
    platform::Ref<platform::Entity> levelFailed;
    platform::Ref<platform::Entity> levelPassed;
    platform::Ref<platform::Entity> animationImage;
    // Indexed by level number: the unlock animation of that level was already armed when this
    // level started. Levels 1 and 21 have no entry in use.
    std::array<bool, 31> stopAnim{};
    int selectedPlayer = 0;
    bool lookat = true;

    virtual void OnGameOver() = 0;
    void onPhysicsStep() override;
    platform::Entity* getDestination() const { return destination.get(); }
    // How far the finish check has come, 0 (not running) to 1.
    float finishCheckProgress() const;
    platform::Routine CheckForGameOver();
    platform::Routine GameOverAnimation();

protected:
    // The stored "playerNumber"; a value outside the roster drives car 0.
    int storedPlayerNumber() const;
    // Hides every car and shows `number`, which becomes `player`.
    void showOnlyCar(int number);
    // Puts the shown car at `position` with the start heading, standing: no old speed carried.
    void placePlayer(const platform::Vec3& position);
    // The stored paint colour with the level defaults.
    static platform::Color32 storedPaint() { return save::storedPaint(); }
    // Past the last marker: raise `stopCountdown`, start the finish check (whose pass shows the
    // finish picture), hide the marker and stop pointing.
    void beginFinish(const platform::Event<>& stopCountdown);
    // Cancels a running finish check and hides the finish picture; false when none was running.
    bool cancelFinish();
    // Pass or fail panels, the unlock of the next level by the active scene's name (only in the
    // city chain when `cityOnly`), and time scale 1.
    void settleResult(bool cityOnly);
};
