// Game canvases lay out clear of the strip an active banner canvas keeps, and fill the screen
// again once it is gone; the banner itself still reaches the screen's edge.
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

class SafeAreaLayout : public testing_support::EngineFixture {
protected:
    // Added by a member initializer, after the base fixture has built the engine and before SetUp
    // loads the scene, so the system is already there for the first layout.
    SafeArea& safeArea = engine.addSystem<SafeArea>();
    Entity* banner = nullptr;
    RectTransform* pedal = nullptr;
    RectTransform* strip = nullptr;

    void SetUp() override {
        loadScene("Fixture", [&](Scene& s) {
            Entity& hud = s.createEntity("Hud");
            hud.addComponent<Canvas>();
            Entity& pedalEntity = s.createEntity("Pedal", &hud);
            pedal = &pedalEntity.addComponent<RectTransform>();
            // Anchors and pivot share the bottom right corner, so the rect grows up and to the
            // left from it: with the banner active it spans y 64 to 264.
            pedal->anchorMin = pedal->anchorMax = pedal->pivot = {1.f, 0.f};
            pedal->sizeDelta = {120.f, 200.f};

            banner = &s.createEntity("Banner");
            auto& c = banner->addComponent<Canvas>();
            c.reservesBottom = 64.f;
            // Without this the banner would be lifted by the strip it reserves itself, and strip's
            // lower edge would not stay at 0.
            c.insideSafeArea = false;
            Entity& stripEntity = s.createEntity("Strip", banner);
            strip = &stripEntity.addComponent<RectTransform>();
            strip->anchorMin = {0.f, 0.f};
            strip->anchorMax = {1.f, 0.f};
            strip->pivot = {0.5f, 0.f};
            // The anchors span the full width, so a width delta of 0 means as wide as the canvas.
            // The height matches reservesBottom.
            strip->sizeDelta = {0.f, 64.f};
        });
    }
};

TEST_F(SafeAreaLayout, ControlsSitAboveAnActiveBannerAndReturnWhenItGoes) {
    runFrames(1);
    EXPECT_FLOAT_EQ(pedal->referenceRect().min.y, 64.f);
    EXPECT_FLOAT_EQ(strip->referenceRect().min.y, 0.f);
    EXPECT_TRUE(pedal->hit({1270.f, 70.f}));
    // y = 30 lies below the pedal's lower edge at 64, so hit testing has to follow the moved rect.
    EXPECT_FALSE(pedal->hit({1270.f, 30.f}));
    banner->setActive(false);
    // The new layout is read only after another frame has run.
    runFrames(1);
    EXPECT_FLOAT_EQ(pedal->referenceRect().min.y, 0.f);
}

}  // namespace
