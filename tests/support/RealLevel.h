// A shipped level in the real headless game, played the quick way: the car is put down on each
// marker in turn (real triggers, real physics), buttons are pressed through the scene, and the
// clock runs in frames of 1/60 s. The store is a fresh save in a temporary directory.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "support/TestSupport.h"

class SceneManagerScript;
class CanvasManagerScript;
namespace platform {
class App;
}

namespace testing_support {

class RealLevel : public ::testing::Test {
protected:
    RealLevel();
    ~RealLevel() override;

    // Loads level `level`'s scene and lets it start.
    void load(int level);
    void seconds(double s);
    // Runs frames until `done`, for at most `limit` seconds; whether it came.
    bool until(const std::function<bool()>& done, double limit);
    // Runs an automation script; its error, empty when it finished.
    std::string script(const std::string& text);

    SceneManagerScript& manager();
    CanvasManagerScript& hud();
    void putCarAt(const platform::Vec3& position);
    // Through every marker before the parking spot; returns open ground the car has passed.
    platform::Vec3 driveToSpot();
    platform::Vec3 spot();
    // Waits until the time left would rate `stars`, then parks and holds for the check.
    void parkFor(int stars);
    // Waits for the countdown to run out.
    void loseOnTime();
    void closeAnyInterstitial();
    // The failed card's video, watched to the end, and its pop-up (an interstitial the pass asks
    // for is closed).
    void watchVideo();

    TempDir dir;
    std::unique_ptr<platform::App> app;
};

}  // namespace testing_support
