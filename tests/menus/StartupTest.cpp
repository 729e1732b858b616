// The start-up sequences wait, fade the overlay to black and hand over to the main menu
// exactly once; the start-up scene creates the run's music and ad objects once.
#include <vector>

#include <gtest/gtest.h>

#include "menus/LogoChanger.h"
#include "menus/NewSplashSceneChanger.h"
#include "menus/StartupFadeOut.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Image.h"
#include "scenes/SceneCatalog.h"
#include "shared/BackgroundAudioManager.h"
#include "support/MenuFixture.h"

namespace {

using namespace testing_support;

class Startup : public MenuFixture {
protected:
    // Counts loads of the main menu through a stand-in that records each build.
    int menuLoads = 0;
    void countMenuLoads() {
        engine.scenes().registerScene("SplashScene", [this](platform::Scene&) { ++menuLoads; });
    }
    platform::Image* overlay = nullptr;
    platform::Entity* black = nullptr;

    template <class Changer>
    Changer& startChanger(float fadeSpeed) {
        Changer* changer = nullptr;
        loadScene("StartupFixture", [&](platform::Scene& s) {
            black = &s.createEntity("Black");
            overlay = &s.createEntity("Overlay").addComponent<platform::Image>();
            auto& c = s.createEntity("Changer").addComponent<Changer>();
            c.imageBlack = black;
            c.imgFade = overlay;
            c.fadeSpeed = fadeSpeed;
            changer = &c;
        });
        return *changer;
    }
};

// The wait before the fade and the fade itself take as long at 30 as at 144 frames a second:
// 2 s (plain) or 5 s (logo), then the overlay goes black along the curve it has at 60.
TEST_F(Startup, FadeStartsOnTimeAtAnyFrameRateAndLoadsTheMenuOnce) {
    struct Case {
        bool logo;
        double fps;
        double fadeStart;  // seconds
    };
    // At 60 a second fadeSpeed 4 takes the overlay from clear to 0.99 in 69 frames.
    constexpr double kFadeSeconds = 69 / 60.0;
    for (const Case c : {Case{false, 30, 2.0}, Case{false, 144, 2.0}, Case{true, 30, 5.0}, Case{true, 144, 5.0}}) {
        SCOPED_TRACE(testing::Message() << (c.logo ? "logo" : "plain") << " at " << c.fps << " fps");
        const double frame = 1.0 / c.fps;
        countMenuLoads();
        menuLoads = 0;
        if (c.logo)
            startChanger<LogoChanger>(4.f);
        else
            startChanger<NewSplashSceneChanger>(4.f);
        EXPECT_TRUE(black->activeSelf());
        runSeconds(c.fadeStart - 0.05, frame);
        EXPECT_EQ(overlay->color.a, 0.f) << "no fade before its time";
        runSeconds(0.1, frame);
        EXPECT_GT(overlay->color.a, 0.f);
        double faded = 0.1;
        while (menuLoads == 0 && faded < 10.0) {
            const float alphaBefore = overlay->color.a;
            runFrames(1, frame);
            faded += frame;
            if (menuLoads == 0) {
                EXPECT_LT(alphaBefore, 0.99f) << "the change starts once the overlay is black";
            }
        }
        EXPECT_EQ(menuLoads, 1);
        EXPECT_NEAR(faded, kFadeSeconds + 0.05, 0.1);
        EXPECT_EQ(engine.scenes().activeName(), "SplashScene");
        runFrames(30, frame);
        EXPECT_EQ(menuLoads, 1);
    }
}

// The real start-up scene and the menu's own fade-in, run at 30 and at 144 frames a second: the
// title card, the hand-over and the menu's overlay take the same time at both.
TEST_F(Startup, TheTitleCardAndTheMenuFadeTakeTheSameTimeAtAnyFrameRate) {
    std::vector<double> menuAt, clearAt;
    for (const double fps : {30.0, 144.0}) {
        SCOPED_TRACE(testing::Message() << fps << " fps");
        engine.loadScene("Startup");
        double t = 0.0;
        while (engine.scenes().activeName() != "SplashScene" && t < 20.0) {
            runFrames(1, 1.0 / fps);
            t += 1.0 / fps;
        }
        ASSERT_EQ(engine.scenes().activeName(), "SplashScene");
        menuAt.push_back(t);
        platform::Ref<platform::Entity> overlayEntity = platform::findByName("FadeOverlay");
        ASSERT_NE(overlayEntity, nullptr);
        while (overlayEntity->activeSelf() && t < 30.0) {
            runFrames(1, 1.0 / fps);
            t += 1.0 / fps;
        }
        clearAt.push_back(t);
    }
    EXPECT_GT(menuAt[0], 2.0) << "the title card holds 2 s before it fades";
    EXPECT_NEAR(menuAt[0], menuAt[1], 0.07);
    EXPECT_NEAR(clearAt[0] - menuAt[0], clearAt[1] - menuAt[1], 0.07);
}

TEST_F(Startup, TheLogoStaysSolidForNineSecondsAndFadesInTheLast) {
    auto& changer = startChanger<LogoChanger>(0.f);  // no overlay fade: the scene stays
    platform::Image& logo = changer.entity().addComponent<platform::Image>();
    changer.img = &logo;
    runSeconds(8.9);
    EXPECT_GE(logo.color.a, 1.f);
    runSeconds(0.6);
    EXPECT_LT(logo.color.a, 1.f);
    EXPECT_GT(logo.color.a, 0.f);
    const float fading = logo.color.a;
    runSeconds(2.0);
    EXPECT_LE(logo.color.a, fading);
    EXPECT_EQ(engine.scenes().activeName(), "StartupFixture") << "fadeSpeed 0 never hands over";
}

TEST_F(Startup, FadeOutOverlayHidesOnceNearlyClear) {
    platform::Entity* overlayEntity = nullptr;
    platform::Image* image = nullptr;
    loadScene("FadeFixture", [&](platform::Scene& s) {
        overlayEntity = &s.createEntity("Overlay");
        overlayEntity->setActive(false);
        image = &overlayEntity->addComponent<platform::Image>();
        image->color = {0.f, 0.f, 0.f, 1.f};
        auto& fade = s.createEntity("Fade").addComponent<StartupFadeOut>();
        fade.imgFade = overlayEntity;
        fade.imageFade = image;
        fade.fadeSpeed = 3.f;
    });
    EXPECT_TRUE(overlayEntity->activeSelf()) << "shown when the scene opens";
    float lastAlpha = image->color.a;
    while (overlayEntity->activeSelf()) {
        runFrames(1);
        if (overlayEntity->activeSelf()) {
            EXPECT_GT(image->color.a, 0.1f);
        }
        EXPECT_LT(image->color.a, lastAlpha + 1e-6f);
        lastAlpha = image->color.a;
    }
    EXPECT_LE(image->color.a, 0.1f);
}

TEST_F(Startup, TheStartupSceneMakesTheRunObjectsOnceAndKeepsThem) {
    engine.loadScene("Startup");
    runSeconds(4.0);
    EXPECT_EQ(engine.scenes().activeName(), "SplashScene");
    EXPECT_EQ(platform::findAllWithTag("AUDIO").size(), 1u);
    EXPECT_EQ(platform::findAllWithTag("ADS").size(), 1u);
    // A direct start creates them only when they are missing.
    scenes::createPersistentServices();
    engine.loadScene("Environment");
    EXPECT_EQ(platform::findAllWithTag("AUDIO").size(), 1u);
    EXPECT_EQ(platform::findAllWithTag("ADS").size(), 1u);
}

TEST_F(Startup, ADirectStartCreatesTheSameObjects) {
    scenes::createPersistentServices();
    engine.loadScene("Level");
    runFrames(1);
    engine.loadScene("Garage");
    EXPECT_EQ(platform::findAllWithTag("AUDIO").size(), 1u);
    EXPECT_EQ(platform::findAllWithTag("ADS").size(), 1u);
    auto music = platform::findServiceWithTag<BackgroundAudioManager>("AUDIO");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->sourceBackground->isPlaying());
}

}  // namespace
