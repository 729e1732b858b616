// The autopilot's finger on the steering wheel: through the input system's hit test it turns the
// real wheel component to the asked steering, keeps it there while held, still does when the HUD
// has moved the wheel since it was gripped, and cannot grip a wheel that a page covers.
#include <gtest/gtest.h>

#include "autopilot/WheelFinger.h"
#include "content/InputBindings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestSupport.h"
#include "vehicle/SteeringWheel.h"

namespace {

class WheelFingerTest : public testing_support::EngineFixture {
protected:
    SteeringWheel* wheel = nullptr;
    platform::RectTransform* rect = nullptr;
    platform::Entity* page = nullptr;
    platform::InputSystem& input = engine.addSystem<platform::InputSystem>();

    void SetUp() override {
        input.setBindings(content::inputBindings());
        loadScene("wheel", [this](platform::Scene& s) {
            platform::Entity& canvas = s.createEntity("HUD");
            canvas.addComponent<platform::Canvas>();
            auto& root = canvas.addComponent<platform::RectTransform>();
            root.anchorMin = {0.f, 0.f};
            root.anchorMax = {1.f, 1.f};
            root.sizeDelta = {0.f, 0.f};
            platform::Entity& e = s.createEntity("SteeringWheel", &canvas);
            rect = &e.addComponent<platform::RectTransform>();
            rect->anchorMin = rect->anchorMax = {0.f, 0.f};
            rect->anchoredPosition = {210.f, 210.f};
            rect->sizeDelta = {300.f, 300.f};
            wheel = &e.addComponent<SteeringWheel>();
            wheel->UI_Element = &e;
            // A full-screen page over it, hidden until a test shows it.
            page = &s.createEntity("Page", &canvas);
            auto& pageRect = page->addComponent<platform::RectTransform>();
            pageRect.anchorMin = {0.f, 0.f};
            pageRect.anchorMax = {1.f, 1.f};
            pageRect.sizeDelta = {0.f, 0.f};
            page->addComponent<platform::Image>().raycastTarget = true;
            page->setActive(false);
        });
        runFrames(1);  // the wheel registers its press, drag and release handlers
    }
    platform::InputSystem::Reach turn(autopilot::WheelFinger& finger, float steering) {
        return finger.turnTo(input, *wheel, steering);
    }
};

TEST_F(WheelFingerTest, TurnsTheWheelToTheAskedSteering) {
    autopilot::WheelFinger finger;
    struct Step {
        float steering, wheelDegrees;
    };
    // Small corrections, a swing from lock to lock, and asks beyond the range.
    for (const Step s : {Step{0.14f, 14.f}, Step{0.17f, 17.f}, Step{-0.5f, -50.f}, Step{1.f, 100.f}, Step{-1.f, -100.f},
                         Step{2.f, 100.f}, Step{0.f, 0.f}}) {
        turn(finger, s.steering);
        EXPECT_NEAR(wheel->GetAngle(), s.wheelDegrees, 0.3f) << "asked " << s.steering;
        runFrames(1);
        EXPECT_NEAR(SteeringWheel::steeringValue, s.wheelDegrees / 100.f, 0.01f);
    }
    EXPECT_TRUE(wheel->wheelBeingHeld);
}

TEST_F(WheelFingerTest, HeldWheelStaysWhereTheFingerLeftIt) {
    autopilot::WheelFinger finger;
    turn(finger, 0.6f);
    runSeconds(2.0);
    EXPECT_NEAR(wheel->GetAngle(), 60.f, 0.3f) << "a held wheel does not spring back";
}

TEST_F(WheelFingerTest, StillSteersAfterTheWheelHasMoved) {
    autopilot::WheelFinger finger;
    turn(finger, 0.2f);
    // The HUD lifts the controls (a banner appears): the wheel still measures from where it was
    // pressed, and the finger has to follow that.
    rect->anchoredPosition += platform::Vec2(0.f, 64.f);
    runFrames(1);
    for (float s : {0.35f, -0.4f, 0.9f}) {
        turn(finger, s);
        EXPECT_NEAR(wheel->GetAngle(), s * 100.f, 0.3f) << "asked " << s;
    }
}

TEST_F(WheelFingerTest, ACoveredWheelCannotBeGripped) {
    autopilot::WheelFinger finger;
    page->setActive(true);
    EXPECT_EQ(turn(finger, 0.5f), platform::InputSystem::Reach::Covered);
    EXPECT_FALSE(wheel->wheelBeingHeld);
    EXPECT_EQ(wheel->GetAngle(), 0.f);
    page->setActive(false);
    EXPECT_EQ(turn(finger, 0.5f), platform::InputSystem::Reach::Done);
    EXPECT_NEAR(wheel->GetAngle(), 50.f, 0.3f);
}

}  // namespace
