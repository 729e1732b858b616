// Pedal ramps and the steering wheel: per-step values, the release fade, pedal priority, the
// tutorial lock, the wheel's clamp, dead zone and return to centre, and the keys they write; and
// the keys and pad through the real input system, refused while the controls are covered.
#include <SDL2/SDL.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "content/InputBindings.h"
#include "platform/core/Clock.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "support/SdlEvents.h"
#include "vehicle/CarFixture.h"
#include "vehicle/SteeringWheel.h"

using namespace platform;
using namespace vehicle_test;

namespace {

// Three fixtures check driving at different depths. The pedal tests press pedals directly on a
// loaded car, advance fixed steps and read back the throttle and brake values. The wheel tests
// fire pointer events at the wheel's picture, and the angle this produces reaches the driving
// input's steering when a frame runs. The device tests feed SDL events to the input system, and
// the driving input picks them up on the next frame. Tutorial progress lives in the save store, so
// tests that depend on a key's starting value write it first.
class PedalTest : public CarFixture {
protected:
    void SetUp() override { loadCar(playerCarTuning(0)); }
    // Records the throttle after each of n single steps, so index i holds the value after step i +
    // 1.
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
    // A running float sum of ten 0.1f lands slightly above 1, so exact equality here also checks
    // that the ramp is capped and not merely close.
    EXPECT_EQ(up[10], 1.f);
    EXPECT_EQ(up[11], 1.f);

    // The accelerator wins over reverse while both are held; let go, reverse starts from zero at
    // once (the foot leaves the other pedal), so full forward to full reverse takes ten steps.
    driving().press(Pedal::Reverse);
    // Three steps would already show a drop if reverse had any say, so an unchanged 1 means it is
    // ignored while the accelerator is down.
    EXPECT_EQ(throttleOver(3).back(), 1.f);
    driving().release(Pedal::Accelerator);
    const auto down = throttleOver(11);
    EXPECT_NEAR(down[0], -0.1f, 1e-5f);
    // Index 8 is the ninth step, still short of full reverse; the tenth reaches exactly -1 and the
    // eleventh stays there.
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
    // The factor shrinks with the time since release: 1 x 0.98 = 0.98, then x 0.96 = 0.9408, then
    // x 0.94 = 0.884352. A constant factor would pass the first check and miss the second.
    EXPECT_NEAR(fade[0], 0.98f, 1e-6f);
    EXPECT_NEAR(fade[1], 0.9408f, 1e-6f);
    EXPECT_NEAR(fade[2], 0.884352f, 1e-6f);
    // After 46 steps the product of those factors is about 7e-17: tiny, but not yet the exact zero
    // looked for below.
    EXPECT_LT(fade[45], 1e-16f);
    // Counts steps from one, unlike the indices of fade; -1 means no zero was found.
    int firstZero = -1;
    for (int i = 0; i < 60 && firstZero < 0; ++i)
        if (fade[std::size_t(i)] == 0.f) firstZero = i + 1;
    EXPECT_EQ(firstZero, 51) << "the accumulated time first reaches 1 s at the 51st step";
    // Because firstZero is one-based, using it as an index starts at the step after the first
    // zero. The throttle must not come back.
    for (int i = firstZero; i < 60; ++i) EXPECT_EQ(fade[std::size_t(i)], 0.f);
}

TEST_F(PedalTest, TheBrakeCutsTheThrottleWinsOverBothPedalsAndEndsWithItsPedal) {
    struct Case {
        const char* name;
        Pedal pedal;
        float throttle;  // where that pedal has the throttle when the brake goes down
    };
    for (Case c : {Case{"accelerator", Pedal::Accelerator, 1.f}, Case{"reverse", Pedal::Reverse, -1.f}}) {
        // Reloading gives each case a fresh car, so the reverse case inherits no speed, pedal or
        // brake state from the accelerator case.
        loadCar(playerCarTuning(0));
        driving().press(c.pedal);
        steps(10);
        // Asserted, because the checks below mean nothing unless the throttle was at its full
        // value when the brake went down.
        ASSERT_EQ(pedals().accvalue, c.throttle) << c.name;
        // The brake goes down with the pedal still held: the throttle is cut at once and the
        // brake builds up by a tenth a step.
        driving().press(Pedal::Brake);
        const auto held = throttleOver(4);
        for (float v : held) EXPECT_EQ(v, 0.f) << c.name;
        EXPECT_NEAR(pedals().brakeValue, 0.4f, 1e-5f) << c.name;
        // It brakes all four wheels, the rear ones locked.
        const CarController& car = controller();
        // Wheel 0 gets the share of the torque that the brake has built up to, 0.4 after four
        // steps, while wheel 2 gets a torque so large that the wheel cannot turn.
        EXPECT_FLOAT_EQ(car.m_WheelColliders[0]->brakeTorque, 0.4f * car.m_BrakeTorque) << c.name;
        EXPECT_GT(car.m_WheelColliders[2]->brakeTorque, 1e30f) << c.name;
        // Let go with the pedal still held: the brake and the lock end, the pedal drives again.
        driving().release(Pedal::Brake);
        // A single step must be enough both to clear the brake and to give the held pedal its
        // first tenth.
        steps(1);
        EXPECT_EQ(pedals().brakeValue, 0.f) << c.name << ": the brake ends with its pedal";
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(car.m_WheelColliders[std::size_t(i)]->brakeTorque, 0.f) << c.name << ": and so do its brakes";
        // The throttle was cut to zero, so the ramp restarts there: 0.1 for the accelerator and
        // -0.1 for reverse, not the full value held before braking.
        EXPECT_NEAR(pedals().accvalue, 0.1f * c.throttle, 1e-5f) << c.name;
        driving().release(c.pedal);
    }
}

TEST_F(PedalTest, TutorialLockKeepsTheAcceleratorReleased) {
    // The lock is in the store before the press, so the pedal is locked from the first frame on.
    save::writeInt(save::kAccTutorialLive, 1);
    driving().press(Pedal::Accelerator);
    // Each frame lasts one fixed step, so whole frames run and the throttle would have had time to
    // ramp if the pedal counted as held.
    runFrames(3, Time::fixedDelta());
    EXPECT_EQ(pedals().accvalue, 0.f);
    // The pedal itself must read as released; a zero throttle alone would also fit a pedal that is
    // held but ignored.
    EXPECT_FALSE(driving().held(Pedal::Accelerator));
}

TEST_F(PedalTest, TutorialReleasesTheReversePedalOnlyWhileTheCarIsEnabled) {
    driving().press(Pedal::Reverse);
    // The event is static and shared by all cars, so it is raised without naming one. A disabled
    // car has to leave it, or it would go on reacting to the tutorial.
    CarUserControlMobile::OnTutorialReleaseReverse.raise();
    EXPECT_FALSE(driving().held(Pedal::Reverse));
    car->setActive(false);
    EXPECT_FALSE(CarUserControlMobile::OnTutorialReleaseReverse.hasSubscribers());
}

TEST_F(PedalTest, PedalsWriteTheTutorialKeys) {
    save::writeInt(save::kGasTutorialLive, 1);
    save::writeInt(save::kAccTutorialLive, 1);
    driving().press(Pedal::Accelerator);
    // Read without running a step: the press itself writes the key. Each pedal clears a different
    // key, the accelerator the gas key and reverse the accelerator key.
    EXPECT_EQ(save::readInt(save::kGasTutorialLive, -1), 0);
    driving().press(Pedal::Reverse);
    EXPECT_EQ(save::readInt(save::kAccTutorialLive, -1), 0);
    // Neither press may touch the steering key. The -1 passed to the reads is a value that no
    // check here accepts.
    EXPECT_EQ(save::readInt(save::kSteeringTutorialLive, -1), 1);
}

// A wheel, its picture and a driving input in a bare scene with no car. Tests call the picture's
// handlers directly with computed points, so no screen hit testing is involved.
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
        // The builder puts no event trigger on the picture; the wheel sets it up once it runs.
        // Fetching the trigger before this frame would find nothing to fire.
        runFrames(1);
        events = picture->getComponent<EventTrigger>();
        centre = picture->getComponent<RectTransform>()->pivotPoint();
    }
    // A point `radius` pixels from the centre, `degrees` clockwise from straight up.
    PointerEvent at(float degrees, float radius = 100.f) const {
        PointerEvent e;
        const float a = glm::radians(degrees);
        // Sine goes to x and cosine to y because zero degrees is straight up: at(90) lies 100
        // pixels to the right of the centre.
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
    // Thirty-six moves of 10 degrees make 360, but the angle stops at 200 after twenty of them.
    for (int deg = 15; deg <= 365; deg += 10) events->fire(EventTrigger::Type::Drag, at(float(deg)));
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 200.f);
    runFrames(1);
    // Steering is the angle divided by 100, so the clamp of 200 degrees gives 2.
    EXPECT_FLOAT_EQ(input->steering(), 2.f);
    // A clockwise turn is a negative rotation about z, and Euler angles read back from 0 to 360,
    // so -200 shows as 160.
    EXPECT_NEAR(picture->transform().localEulerAngles().z, 360.f - 200.f, 1e-3f);
    // Counter-clockwise turns it back the other way, and on round to the left-hand clamp.
    // The first move crosses 12 o'clock and counts in full.
    for (int deg = 355; deg >= 265; deg -= 10) events->fire(EventTrigger::Type::Drag, at(float(deg)));
    // Ten moves back from 200 leave 100. The 160 degrees dragged past the clamp were dropped; had
    // they been stored, the wheel would not have moved yet.
    EXPECT_NEAR(wheel->GetAngle(), 100.f, 1e-3f);
    // Seventy-one more moves ask for -710 degrees, far past the left clamp, which must hold just
    // as the right one does.
    for (int deg = 255; deg >= -445; deg -= 10) events->fire(EventTrigger::Type::Drag, at(float(deg)));
    EXPECT_FLOAT_EQ(wheel->GetAngle(), -200.f);
    runFrames(1);
    EXPECT_FLOAT_EQ(input->steering(), -2.f);
}

// Each drag must be read as the shorter arc. From 170 to -170 the raw difference is -340, but the
// hand moved 20 clockwise; from -160 to 160 it is 320, but the hand moved 40 the other way.
TEST_F(SteeringWheelTest, OneDragAcrossTwelveOrSixOClockTurnsTheWholeWay) {
    struct Case {
        float from, to, turned;
    };
    for (Case c :
         {Case{-30.f, 30.f, 60.f}, Case{30.f, -30.f, -60.f}, Case{170.f, -170.f, 20.f}, Case{-160.f, 160.f, -40.f}}) {
        // No frame runs between cases, so the wheel has no time to return by itself and is put
        // back to zero here.
        input->setWheelAngle(0.f);
        events->fire(EventTrigger::Type::PointerDown, at(c.from));
        events->fire(EventTrigger::Type::Drag, at(c.to));
        EXPECT_NEAR(wheel->GetAngle(), c.turned, 1e-3f) << c.from << " to " << c.to;
        events->fire(EventTrigger::Type::PointerUp, at(c.to));
    }
}

TEST_F(SteeringWheelTest, NearTheCentreTheWheelStaysButRemembersTheDirection) {
    events->fire(EventTrigger::Type::PointerDown, at(0.f));
    // Ten pixels from the centre is inside the dead zone, where a small movement swings the
    // direction wildly; the default radius of 100 is outside it.
    events->fire(EventTrigger::Type::Drag, at(45.f, 10.f));
    EXPECT_EQ(wheel->GetAngle(), 0.f);
    events->fire(EventTrigger::Type::Drag, at(90.f));
    // The move from 45 to 90 counts as 45. Had the direction in the zone been forgotten, the wheel
    // would jump by the full 90.
    EXPECT_NEAR(wheel->GetAngle(), 45.f, 1e-3f) << "measured from the last in-zone direction";
}

TEST_F(SteeringWheelTest, ReleasedItReturnsToCentreOnGameTimeAndWritesTheTutorialKeys) {
    events->fire(EventTrigger::Type::PointerDown, at(0.f));
    events->fire(EventTrigger::Type::Drag, at(150.f));
    events->fire(EventTrigger::Type::PointerUp, at(150.f));
    // Letting go does not move the wheel by itself; the return needs frames to run.
    EXPECT_NEAR(wheel->GetAngle(), 150.f, 1e-3f);
    EXPECT_EQ(save::readInt(save::kSteeringTutorialLive, -1), 0);
    EXPECT_EQ(save::readInt(save::kArrowTutorialLive, -1), 1);

    engine.clock().setTimeScale(0.f);
    runFrames(30);
    EXPECT_NEAR(wheel->GetAngle(), 150.f, 1e-3f) << "paused: no movement";
    engine.clock().setTimeScale(1.f);
    // The two checks bracket 0.75 s, the time that 150 degrees take at 200 degrees a second: after
    // 44 frames a little is left, after 46 nothing.
    runFrames(44);  // 0.733 s
    EXPECT_GT(wheel->GetAngle(), 0.f);
    runFrames(2);  // 0.767 s
    EXPECT_EQ(wheel->GetAngle(), 0.f);
    // Further frames must not carry the wheel past the centre to the other side.
    runFrames(10);
    EXPECT_EQ(wheel->GetAngle(), 0.f);
    EXPECT_EQ(input->steering(), 0.f);
}

}  // namespace

namespace {

// The keys and the pad through the real input system, on a HUD of three pedals and a wheel that
// the driving input knows by reference, and a page that lies over them when shown.
class DrivingDevicesTest : public testing_support::EngineFixture {
public:  // the cases' tables reach in
    // Initialised before the constructor body, which sets the bindings on it; both happen before
    // SetUp loads the scene.
    InputSystem& input = engine.addSystem<InputSystem>();
    DrivingInput* driving = nullptr;
    Entity* page = nullptr;
    // Indexed by control. The hidden-pedal case below indexes it by pedal, so the pedals' values
    // must match those of their controls.
    std::array<Entity*, DrivingInput::kControls> controls{};

    DrivingDevicesTest() { input.setBindings(content::inputBindings()); }
    void SetUp() override {
        loadScene("hud", [this](Scene& s) { buildHud(s); });
    }
    void TearDown() override {
        // The hold is static and outlives the fixture, so a test that stops halfway through the ad
        // case must not leave time held for the next one.
        Time::setHeld(false);
        EngineFixture::TearDown();
    }
    // Overwrites driving, page and controls each time it runs, so after a reload the members point
    // into the new scene.
    void buildHud(Scene& s) {
        Entity& canvas = s.createEntity("HUD");
        driving = &canvas.addComponent<DrivingInput>();
        for (std::size_t c = 0; c < controls.size(); ++c) {
            controls[c] = &s.createEntity("Control" + std::to_string(c), &canvas);
            controls[c]->addComponent<EventTrigger>();
            driving->addControl(DrivingInput::Control(c), *controls[c]);
        }
        page = &s.createEntity("Page", &canvas);
        driving->addCover(*page);
        page->setActive(false);
    }
    void send(SDL_Event e) { input.handle(e); }
    void key(SDL_Scancode k, bool down) { send(testing_support::keyEvent(k, down)); }
    void padButton(SDL_GameControllerButton b, bool down) { send(testing_support::padButtonEvent(b, down)); }
    void padAxis(SDL_GameControllerAxis axis, float share) { send(testing_support::padAxisEvent(axis, share)); }
};

TEST_F(DrivingDevicesTest, EveryDeviceWaitsWhileItsControlIsCoveredOrHiddenAndPressesOnceItShows) {
    struct Device {
        const char* name;
        std::function<void(DrivingDevicesTest&, bool)> hold;
        Pedal pedal;
    };
    const Device devices[] = {
        {"W", [](DrivingDevicesTest& t, bool down) { t.key(SDL_SCANCODE_W, down); }, Pedal::Accelerator},
        {"Down", [](DrivingDevicesTest& t, bool down) { t.key(SDL_SCANCODE_DOWN, down); }, Pedal::Reverse},
        {"Space", [](DrivingDevicesTest& t, bool down) { t.key(SDL_SCANCODE_SPACE, down); }, Pedal::Brake},
        {"pad A", [](DrivingDevicesTest& t, bool down) { t.padButton(SDL_CONTROLLER_BUTTON_A, down); },
         Pedal::Accelerator},
        {"left trigger",
         [](DrivingDevicesTest& t, bool down) { t.padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, down ? 0.9f : 0.f); },
         Pedal::Reverse},
    };
    struct Cover {
        const char* name;
        std::function<void(DrivingDevicesTest&, Pedal, bool)> set;
    };
    const Cover covers[] = {
        {"a page over the controls", [](DrivingDevicesTest& t, Pedal, bool on) { t.page->setActive(on); }},
        {"a full-screen ad", [](DrivingDevicesTest&, Pedal, bool on) { Time::setHeld(on); }},
        {"the pedal hidden",
         [](DrivingDevicesTest& t, Pedal p, bool on) { t.controls[std::size_t(p)]->setActive(!on); }},
    };
    for (const Device& d : devices)
        for (const Cover& c : covers) {
            SCOPED_TRACE(std::string(d.name) + " under " + c.name);
            c.set(*this, d.pedal, true);
            // Both counters are noted before the device acts and compared at the end, so the whole
            // cycle of press, hold and release is covered.
            const std::size_t hitTests = input.hitTests(), lookups = input.operationLookups();
            d.hold(*this, true);
            runFrames(3);
            EXPECT_FALSE(driving->held(d.pedal)) << "refused while covered";
            // No new device event is sent: the press has to come from the key or button still
            // being down.
            c.set(*this, d.pedal, false);
            runFrames(1);
            EXPECT_TRUE(driving->held(d.pedal)) << "still held, it presses now";
            c.set(*this, d.pedal, true);
            runFrames(1);
            EXPECT_TRUE(driving->held(d.pedal)) << "a pedal already down stays down under a page";
            // Let go while the cover is still on: covering refuses new presses but must not keep a
            // pedal stuck down.
            d.hold(*this, false);
            runFrames(1);
            EXPECT_FALSE(driving->held(d.pedal));
            // Clears the cover so that the next combination starts with the control showing.
            c.set(*this, d.pedal, false);
            EXPECT_EQ(input.hitTests(), hitTests) << "keys and pad need no hit test";
            EXPECT_EQ(input.operationLookups(), lookups) << "nor a lookup by operation";
        }
}

TEST_F(DrivingDevicesTest, SteeringKeysTurnTheWheelAtAHandsPaceAndLetItGoToSpringBack) {
    struct Case {
        const char* what;
        SDL_Scancode key;
        float lock;
    };
    for (Case c : {Case{"D", SDL_SCANCODE_D, 100.f}, Case{"Left", SDL_SCANCODE_LEFT, -100.f}}) {
        // Set back to 1 for each case, or the zero left by the first would satisfy the second
        // without any write.
        save::writeInt(save::kSteeringTutorialLive, 1);
        key(c.key, true);
        runSeconds(0.25);
        EXPECT_TRUE(driving->wheelHeld());
        // 37.5 degrees in a quarter second is 150 a second, a pace that covers the 100 degrees to
        // lock in about 0.67 s, so the wheel is at rest there by 0.75 s. Keys stop at 100, half of
        // what a drag can reach.
        EXPECT_NEAR(driving->wheelAngle(), c.lock * 0.375f, 2.f) << c.what << ": not at full lock in a quarter second";
        runSeconds(0.5);  // 0.75 s in all
        EXPECT_NEAR(driving->wheelAngle(), c.lock, 0.5f) << c.what << ": full lock within 0.8 s";
        EXPECT_NEAR(driving->steering(), c.lock / 100.f, 0.01f) << c.what;
        key(c.key, false);
        runFrames(1);
        EXPECT_FALSE(driving->wheelHeld());
        EXPECT_EQ(save::readInt(save::kSteeringTutorialLive, -1), 0) << c.what << ": let go as a finger lets go";
        runSeconds(1.0);
        EXPECT_EQ(driving->wheelAngle(), 0.f) << c.what << ": sprung back";
    }
    // The same pace at 144 frames a second: it counts time, not frames.
    key(SDL_SCANCODE_D, true);
    // These are 36 short frames; a fixed turn per frame would overshoot the expected 37.5 degrees.
    runSeconds(0.25, 1.0 / 144.0);
    EXPECT_NEAR(driving->wheelAngle(), 37.5f, 2.f);
    key(SDL_SCANCODE_LEFT, true);  // both cancel out: the wheel is let go
    runFrames(1);
    EXPECT_FALSE(driving->wheelHeld());
    // Both keys go up and a frame passes, so the covered case below starts with nothing held and
    // the A key alone could grip the wheel.
    key(SDL_SCANCODE_LEFT, false);
    key(SDL_SCANCODE_D, false);
    runFrames(1);
    // A page over the wheel: the keys cannot grip it.
    page->setActive(true);
    key(SDL_SCANCODE_A, true);
    runFrames(5);
    EXPECT_FALSE(driving->wheelHeld());
}

TEST_F(DrivingDevicesTest, TheStickPutsTheWheelWhereItPointsPastItsDeadZone) {
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, -1.f);
    runFrames(1);
    EXPECT_NEAR(driving->wheelAngle(), -100.f, 0.5f) << "at once";
    for (float share : {0.6f, -0.3f, 0.9f}) {
        padAxis(SDL_CONTROLLER_AXIS_LEFTX, share);
        runFrames(1);
        // The travel beyond the dead zone is stretched back to the full range, so steering starts
        // from zero at its edge: 0.6 gives 0.4 / 0.8 = 0.5, or 50 degrees, and -0.3 gives -12.5.
        const float past = (std::abs(share) - 0.2f) / 0.8f;
        EXPECT_NEAR(driving->wheelAngle(), std::copysign(past, share) * 100.f, 0.5f) << "stick at " << share;
    }
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);  // inside the dead zone: let go
    runFrames(1);
    EXPECT_FALSE(driving->wheelHeld());
}

TEST_F(DrivingDevicesTest, AKeyHeldThroughASceneLoadPressesTheNewScenesPedal) {
    key(SDL_SCANCODE_W, true);
    runFrames(1);
    ASSERT_TRUE(driving->held(Pedal::Accelerator));
    // W gets no second key-down event, so the new pedal can only be pressed from the key state
    // that the input system kept across the load.
    engine.scenes().reload();
    runFrames(2);  // the reload happens at the end of the first
    ASSERT_TRUE(driving);
    EXPECT_TRUE(driving->held(Pedal::Accelerator)) << "the new scene's own driving input";
}

}  // namespace
