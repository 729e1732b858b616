// Pedal ramps and the steering wheel: per-step values, the release fade, pedal priority, the
// tutorial lock, the wheel's clamp, dead zone and return to centre, and the keys they write; and
// the keys and pad through the real input system, refused while the controls are covered.
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "vehicle/CarFixture.h"
#include "vehicle/SteeringWheel.h"

using namespace platform;
using namespace vehicle_test;

namespace {

class PedalTest : public CarFixture {
protected:
    void SetUp() override { loadCar(playerCarTuning(0)); }
    std::vector<float> throttleOver(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            steps(1);
            out.push_back(pedals().accvalue);
        }
        return out;
    }
};

TEST_F(PedalTest, AcceleratorAndReverseRampByATenthPerStep) {
    driving().press(Pedal::Accelerator);
    const auto up = throttleOver(12);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(up[std::size_t(i)], 0.1f * float(i + 1), 1e-5f) << "step " << i + 1;
    EXPECT_EQ(up[10], 1.f);
    EXPECT_EQ(up[11], 1.f);

    // The accelerator wins over reverse while both are held; let go, reverse starts from zero at
    // once (the foot leaves the other pedal), so full forward to full reverse takes ten steps.
    driving().press(Pedal::Reverse);
    EXPECT_EQ(throttleOver(3).back(), 1.f);
    driving().release(Pedal::Accelerator);
    const auto down = throttleOver(11);
    EXPECT_NEAR(down[0], -0.1f, 1e-5f);
    EXPECT_GT(down[8], -1.f);
    EXPECT_EQ(down[9], -1.f);
    EXPECT_EQ(down[10], -1.f);
    // And back: the accelerator starts from zero too.
    driving().release(Pedal::Reverse);
    driving().press(Pedal::Accelerator);
    EXPECT_NEAR(throttleOver(1).back(), 0.1f, 1e-5f);
}

TEST_F(PedalTest, ReleasedThrottleFadesFasterEachStepAndIsExactlyZeroAfterOneSecond) {
    driving().press(Pedal::Accelerator);
    throttleOver(10);
    driving().release(Pedal::Accelerator);
    const auto fade = throttleOver(60);
    EXPECT_NEAR(fade[0], 0.98f, 1e-6f);
    EXPECT_NEAR(fade[1], 0.9408f, 1e-6f);
    EXPECT_NEAR(fade[2], 0.884352f, 1e-6f);
    EXPECT_LT(fade[45], 1e-16f);
    int firstZero = -1;
    for (int i = 0; i < 60 && firstZero < 0; ++i)
        if (fade[std::size_t(i)] == 0.f) firstZero = i + 1;
    EXPECT_EQ(firstZero, 51) << "the accumulated time first reaches 1 s at the 51st step";
    for (int i = firstZero; i < 60; ++i) EXPECT_EQ(fade[std::size_t(i)], 0.f);
}

TEST_F(PedalTest, TheBrakeCutsTheThrottleWinsOverBothPedalsAndEndsWithItsPedal) {
    struct Case {
        const char* name;
        Pedal pedal;
        float throttle;  // where that pedal has the throttle when the brake goes down
    };
    for (Case c : {Case{"accelerator", Pedal::Accelerator, 1.f}, Case{"reverse", Pedal::Reverse, -1.f}}) {
        loadCar(playerCarTuning(0));
        driving().press(c.pedal);
        steps(10);
        ASSERT_EQ(pedals().accvalue, c.throttle) << c.name;
        // The brake goes down with the pedal still held: the throttle is cut at once and the
        // brake builds up by a tenth a step.
        driving().press(Pedal::Brake);
        const auto held = throttleOver(4);
        for (float v : held) EXPECT_EQ(v, 0.f) << c.name;
        EXPECT_NEAR(pedals().brakeValue, 0.4f, 1e-5f) << c.name;
        // It brakes all four wheels, the rear ones locked.
        const CarController& car = controller();
        EXPECT_FLOAT_EQ(car.m_WheelColliders[0]->brakeTorque, 0.4f * car.m_BrakeTorque) << c.name;
        EXPECT_GT(car.m_WheelColliders[2]->brakeTorque, 1e30f) << c.name;
        // Let go with the pedal still held: the brake and the lock end, the pedal drives again.
        driving().release(Pedal::Brake);
        steps(1);
        EXPECT_EQ(pedals().brakeValue, 0.f) << c.name << ": the brake ends with its pedal";
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(car.m_WheelColliders[std::size_t(i)]->brakeTorque, 0.f) << c.name << ": and so do its brakes";
        EXPECT_NEAR(pedals().accvalue, 0.1f * c.throttle, 1e-5f) << c.name;
        driving().release(c.pedal);
    }
}

TEST_F(PedalTest, TutorialLockKeepsTheAcceleratorReleased) {
    save::writeInt(save::kAccTutorialLive, 1);
    driving().press(Pedal::Accelerator);
    runFrames(3, Time::fixedDelta());
    EXPECT_EQ(pedals().accvalue, 0.f);
    EXPECT_FALSE(driving().held(Pedal::Accelerator));
}

TEST_F(PedalTest, TutorialReleasesTheReversePedalOnlyWhileTheCarIsEnabled) {
    driving().press(Pedal::Reverse);
    CarUserControlMobile::OnTutorialReleaseReverse.raise();
    EXPECT_FALSE(driving().held(Pedal::Reverse));
    car->setActive(false);
    EXPECT_FALSE(CarUserControlMobile::OnTutorialReleaseReverse.hasSubscribers());
}

TEST_F(PedalTest, PedalsWriteTheTutorialKeys) {
    save::writeInt(save::kGasTutorialLive, 1);
    save::writeInt(save::kAccTutorialLive, 1);
    driving().press(Pedal::Accelerator);
    EXPECT_EQ(save::readInt(save::kGasTutorialLive, -1), 0);
    driving().press(Pedal::Reverse);
    EXPECT_EQ(save::readInt(save::kAccTutorialLive, -1), 0);
    EXPECT_EQ(save::readInt(save::kSteeringTutorialLive, -1), 1);
}

class SteeringWheelTest : public CarFixture {
protected:
    DrivingInput* input = nullptr;
    SteeringWheel* wheel = nullptr;
    EventTrigger* events = nullptr;
    Entity* picture = nullptr;
    Vec2 centre{0.f};

    void SetUp() override {
        loadScene("ui", [&](Scene& s) {
            picture = &s.createEntity("SteeringWheel");
            auto& rect = picture->addComponent<RectTransform>();
            rect.anchoredPosition = {-400.f, -150.f};
            rect.sizeDelta = {260.f, 260.f};
            input = &s.createEntity("Driving").addComponent<DrivingInput>();
            wheel = &s.createEntity("Wheel").addComponent<SteeringWheel>();
            wheel->UI_Element = picture;
            wheel->input = input;
        });
        runFrames(1);
        events = picture->getComponent<EventTrigger>();
        centre = picture->getComponent<RectTransform>()->pivotPoint();
    }
    // A point `radius` pixels from the centre, `degrees` clockwise from straight up.
    PointerEvent at(float degrees, float radius = 100.f) const {
        PointerEvent e;
        const float a = glm::radians(degrees);
        e.position = centre + radius * Vec2(std::sin(a), std::cos(a));
        return e;
    }
};

TEST_F(SteeringWheelTest, RegistersItsThreeHandlersOnThePicture) {
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->boundTo("PressEvent"));
    EXPECT_TRUE(events->boundTo("DragEvent"));
    EXPECT_TRUE(events->boundTo("ReleaseEvent"));
}

TEST_F(SteeringWheelTest, AFullClockwiseCircleStopsAtTheClamp) {
    events->fire(EventTrigger::Type::PointerDown, at(5.f));
    for (int deg = 15; deg <= 365; deg += 10) events->fire(EventTrigger::Type::Drag, at(float(deg)));
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 200.f);
    runFrames(1);
    EXPECT_FLOAT_EQ(input->steering(), 2.f);
    EXPECT_NEAR(picture->transform().localEulerAngles().z, 360.f - 200.f, 1e-3f);
    // Counter-clockwise turns it back the other way, and on round to the left-hand clamp.
    // The first move crosses 12 o'clock and counts in full.
    for (int deg = 355; deg >= 265; deg -= 10) events->fire(EventTrigger::Type::Drag, at(float(deg)));
    EXPECT_NEAR(wheel->GetAngle(), 100.f, 1e-3f);
    for (int deg = 255; deg >= -445; deg -= 10) events->fire(EventTrigger::Type::Drag, at(float(deg)));
    EXPECT_FLOAT_EQ(wheel->GetAngle(), -200.f);
    runFrames(1);
    EXPECT_FLOAT_EQ(input->steering(), -2.f);
}

TEST_F(SteeringWheelTest, OneDragAcrossTwelveOrSixOClockTurnsTheWholeWay) {
    struct Case {
        float from, to, turned;
    };
    for (Case c :
         {Case{-30.f, 30.f, 60.f}, Case{30.f, -30.f, -60.f}, Case{170.f, -170.f, 20.f}, Case{-160.f, 160.f, -40.f}}) {
        input->setWheelAngle(0.f);
        events->fire(EventTrigger::Type::PointerDown, at(c.from));
        events->fire(EventTrigger::Type::Drag, at(c.to));
        EXPECT_NEAR(wheel->GetAngle(), c.turned, 1e-3f) << c.from << " to " << c.to;
        events->fire(EventTrigger::Type::PointerUp, at(c.to));
    }
}

TEST_F(SteeringWheelTest, NearTheCentreTheWheelStaysButRemembersTheDirection) {
    events->fire(EventTrigger::Type::PointerDown, at(0.f));
    events->fire(EventTrigger::Type::Drag, at(45.f, 10.f));
    EXPECT_EQ(wheel->GetAngle(), 0.f);
    events->fire(EventTrigger::Type::Drag, at(90.f));
    EXPECT_NEAR(wheel->GetAngle(), 45.f, 1e-3f) << "measured from the last in-zone direction";
}

TEST_F(SteeringWheelTest, ReleasedItReturnsToCentreOnGameTimeAndWritesTheTutorialKeys) {
    events->fire(EventTrigger::Type::PointerDown, at(0.f));
    events->fire(EventTrigger::Type::Drag, at(150.f));
    events->fire(EventTrigger::Type::PointerUp, at(150.f));
    EXPECT_NEAR(wheel->GetAngle(), 150.f, 1e-3f);
    EXPECT_EQ(save::readInt(save::kSteeringTutorialLive, -1), 0);
    EXPECT_EQ(save::readInt(save::kArrowTutorialLive, -1), 1);

    engine.clock().setTimeScale(0.f);
    runFrames(30);
    EXPECT_NEAR(wheel->GetAngle(), 150.f, 1e-3f) << "paused: no movement";
    engine.clock().setTimeScale(1.f);
    runFrames(44);  // 0.733 s
    EXPECT_GT(wheel->GetAngle(), 0.f);
    runFrames(2);  // 0.767 s
    EXPECT_EQ(wheel->GetAngle(), 0.f);
    runFrames(10);
    EXPECT_EQ(wheel->GetAngle(), 0.f);
    EXPECT_EQ(input->steering(), 0.f);
}

}  // namespace
