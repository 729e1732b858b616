// The camera views in the real level scenes: every view shows the car and the active marker at
// each level's start, reversing swings the chase view over the back of the car, and the C key
// changes the view and keeps the choice in the settings file for the next level.
#include <string>

#include <gtest/gtest.h>

#include "level/CameraViews.h"
#include "level/SceneManagerScript.h"
#include "platform/app/App.h"
#include "platform/core/Lookup.h"
#include "platform/prefs/SettingsFile.h"
#include "platform/render/Camera.h"
#include "progress/PrefKeys.h"
#include "progress/Store.h"
#include "scenes/SceneCatalog.h"
#include "support/TestSupport.h"

namespace {

using platform::Vec3;

class CameraViewsFlow : public ::testing::Test {
protected:
    CameraViewsFlow() {
        scenes::createPersistentServices();
        progress::writeInt(progress::kShowTutorial, 1);  // the lesson's own pose is not a start pose
    }
    ~CameraViewsFlow() override { platform::Camera::setScreenSize(1280, 720); }
    testing_support::TempDir dir;
    std::unique_ptr<platform::App> app = testing_support::headlessGame(dir.path());

    void level(int number) {
        app->engine().loadScene(progress::levelSceneName(number));
        app->step();
    }
    void seconds(double s) {
        for (int i = 0; i < int(s * 60.0); ++i) app->step();
    }
    std::string script(const std::string& text) { return testing_support::runScript(*app, text); }
    static platform::Entity* car() {
        auto manager = platform::findComponent<SceneManagerScript>();
        return manager ? manager->player.get() : nullptr;
    }
    // Where a world point lands, as a share of the screen from the bottom-left; z < 0 behind.
    static Vec3 onScreen(const Vec3& world) {
        const Vec3 p = platform::Camera::main()->worldToScreenPoint(world);
        const platform::Vec2 size = platform::Camera::screenSize();
        return {p.x / size.x, p.y / size.y, p.z};
    }
};

// Clear of the screen's edges, of the countdown along the top and of the brake at the bottom.
::testing::AssertionResult inPicture(const Vec3& p) {
    if (p.z > 0.f && p.x > 0.04f && p.x < 0.96f && p.y > 0.22f && p.y < 0.86f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << p.x << ", " << p.y << " (depth " << p.z << ")";
}

TEST_F(CameraViewsFlow, EveryViewShowsTheCarAndTheMarkerAtEachLevelsStart) {
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{1280, 720}, Screen{960, 720}}) {
        platform::Camera::setScreenSize(screen.width, screen.height);
        for (const auto view : {CameraViews::View::Chase, CameraViews::View::High}) {
            platform::Settings::setString(CameraViews::kSetting, CameraViews::nameOf(view));
            for (int n = progress::kFirstLevel; n <= progress::kLastLevel; ++n) {
                level(n);
                seconds(3.0);  // the camera has settled behind the standing car
                auto manager = platform::findComponent<SceneManagerScript>();
                ASSERT_TRUE(manager && car() && manager->getDestination()) << n;
                const std::string where = "level " + std::to_string(n) + ", " + CameraViews::nameOf(view) + " view, " +
                                          std::to_string(screen.width) + " wide: ";
                EXPECT_TRUE(inPicture(onScreen(car()->transform().position()))) << where << "car";
                // A level that starts by backing into a bay has its marker behind the car, where
                // the chase view, looking ahead, need not show it.
                const Vec3 marker = manager->getDestination()->transform().position();
                const bool behind =
                    glm::dot(marker - car()->transform().position(), car()->transform().forward()) < 0.f;
                if (view == CameraViews::View::Chase && behind) continue;
                EXPECT_TRUE(inPicture(onScreen(marker))) << where << "marker";
            }
        }
    }
}

TEST_F(CameraViewsFlow, ReversingSwingsTheChaseViewOverTheBackOfTheCar) {
    level(7);
    seconds(2.0);
    const Vec3 ahead = car()->transform().forward();
    const auto cameraLooks = [] { return platform::Camera::main()->entity().transform().forward(); };
    EXPECT_GT(glm::dot(cameraLooks(), ahead), 0.8f) << "behind the car, looking where it goes";
    ASSERT_EQ(script("key S down\nwait seconds 3\n"), "");
    EXPECT_LT(glm::dot(cameraLooks(), ahead), -0.8f) << "over the back while reversing";
    // The swing is a turn over time, never a cut from one frame to the next.
    ASSERT_EQ(script("key S up\nkey W down\n"), "");
    Vec3 before = cameraLooks();
    float largestStep = 0.f;
    for (int i = 0; i < 240; ++i) {
        app->step();
        const Vec3 now = cameraLooks();
        largestStep = std::max(largestStep, glm::degrees(std::acos(std::clamp(glm::dot(before, now), -1.f, 1.f))));
        before = now;
    }
    EXPECT_GT(glm::dot(cameraLooks(), car()->transform().forward()), 0.8f) << "driving on, it looks ahead again";
    EXPECT_LT(largestStep, 10.f) << "degrees in one frame";
}

TEST_F(CameraViewsFlow, TheCameraKeyChangesTheViewAndTheChoiceIsKept) {
    level(3);
    const auto views = [] { return platform::findComponent<CameraViews>(); };
    ASSERT_TRUE(views());
    EXPECT_EQ(views()->view(), CameraViews::View::Chase) << "nothing stored: the chase view";
    const float chaseHeight = platform::Camera::main()->entity().transform().position().y;
    ASSERT_EQ(script("key C down\nwait frames 2\nkey C up\nwait seconds 3\n"), "");
    EXPECT_EQ(views()->view(), CameraViews::View::High);
    EXPECT_GT(platform::Camera::main()->entity().transform().position().y, chaseHeight + 5.f);
    EXPECT_EQ(platform::Settings::getString(CameraViews::kSetting, ""), "high");
    EXPECT_EQ(progress::readString(CameraViews::kSetting), "") << "not a progress key";
    level(4);
    EXPECT_EQ(views()->view(), CameraViews::View::High) << "kept for the next level";
    ASSERT_EQ(script("click clickCamera\n"), "") << "the HUD button does the same";
    EXPECT_EQ(views()->view(), CameraViews::View::Chase);
    EXPECT_EQ(platform::Settings::getString(CameraViews::kSetting, ""), "chase");
}

}  // namespace
