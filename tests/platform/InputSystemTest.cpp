// Pointer dispatch and desktop controls on a small HUD: pedals, a steering wheel, a pause
// button and overlapping panels. Each pointer keeps what it pressed; the topmost element takes a
// press; keys and gamepad hold the game's actions, which an action reader sees.
#include <SDL2/SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/InputBindings.h"
#include "platform/core/Lookup.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "support/SdlEvents.h"
#include "support/TestSupport.h"

namespace {

using platform::Button;
using platform::Entity;
using platform::EventTrigger;
using platform::InputSystem;
using platform::PointerEvent;
using platform::Vec2;
using Type = EventTrigger::Type;

// The wheel's own rule: the finger's signed angle from straight up, clockwise positive; each
// move turns the wheel the shorter way between two directions, outside a 20-pixel dead zone.
struct WheelModel {
    Vec2 centre{0.f};
    float angle = 0.f;
    // Direction of the last press or move in degrees. It is a direction in the range -180 to 180,
    // while angle is the running total and may pass a full turn.
    float prev = 0.f;
    bool held = false;
    // The arguments are x then y, swapped from the usual order, so that (0, 1) gives 0, (1, 0)
    // gives 90 and (-1, 0) gives -90. The result jumps between 180 and -180 straight down.
    static float signedAngle(Vec2 d) { return glm::degrees(std::atan2(d.x, d.y)); }
    void press(const PointerEvent& e, Vec2 pivot) {
        held = true;
        centre = pivot;
        // Start from the finger's own direction, so that the press itself turns nothing and the
        // first drag counts from here.
        prev = signedAngle(e.position - centre);
    }
    void drag(const PointerEvent& e) {
        const Vec2 d = e.position - centre;
        const float a = signedAngle(d);
        // The remainder lies between -180 and 180, which removes the jump at the bottom: from 170
        // to -170 the difference is -340 and the wheel turns by 20. A single move of more than
        // half a turn would therefore count as a turn the other way.
        if (glm::length(d) > 20.f) angle += std::remainder(a - prev, 360.f);
        // Updated inside the dead zone too, so that a finger crossing the centre does not add the
        // whole change of direction once it is 20 pixels out again.
        prev = a;
    }
};

// The keys, pad buttons and operations the game registers at start.
InputSystem& withGameBindings(InputSystem& input) {
    // Returns the reference it was given, so that the fixture can bind its input member in one
    // initialiser.
    input.setBindings(content::inputBindings());
    return input;
}

// Writes each pedal action's way down ("accelerate") and up ("accelerate up") beside the
// controls' calls.
class PedalActionLog : public platform::ActionReader {
public:
    explicit PedalActionLog(std::vector<std::string>& calls) : calls_(calls) {}
    // As the game's driving does while its controls show: the focus leaves Space and the arrows alone.
    bool claimsKeys() const override { return true; }
    // Polls the held state and logs a change against the previous call, so a key held over many
    // frames gives one entry. Changes found in the same call come out in the table's order,
    // accelerate, reverse, brake, whatever order the events had.
    void readActions(const InputSystem& input) override {
        namespace action = content::action;
        const std::pair<platform::InputAction, const char*> pedals[] = {
            {action::Accelerate, "accelerate"}, {action::Reverse, "reverse"}, {action::Brake, "brake"}};
        for (std::size_t i = 0; i < std::size(pedals); ++i) {
            const bool held = input.held(pedals[i].first);
            if (held != held_[i]) calls_.push_back(std::string(pedals[i].second) + (held ? "" : " up"));
            held_[i] = held;
        }
    }

private:
    // The fixture's own list, shared with the callbacks of the controls, so one sequence shows
    // actions and control calls in the order they happened. The list must outlive the log.
    std::vector<std::string>& calls_;
    // One entry for each row of pedals in readActions, matched by index; a new row there needs a
    // larger array here.
    bool held_[3] = {};
};

// Fixture that feeds events or pointer calls to an input system and compares the names collected
// in calls. Pointer calls reach the controls at once, while actions show up when a frame runs and
// the log reads them, hence the runFrames after key and pad events. The scene's callbacks capture
// the fixture, so they write to the same list and wheel.
class InputSystemTest : public testing_support::EngineFixture {
protected:
    // Runs after every member is initialised, so the log is complete when the input system gets
    // its address.
    InputSystemTest() { input.addReader(log); }
    // The body runs before the members are destroyed, so the reader is taken out while it still
    // exists.
    ~InputSystemTest() override { input.removeReader(log); }
    InputSystem& input = withGameBindings(engine.addSystem<InputSystem>());
    std::vector<std::string> calls;
    // Must stay declared after calls, which it binds to.
    PedalActionLog log{calls};
    WheelModel wheel;

    // Takes the centre in reference pixels of a 1280 by 720 screen, with y upwards, even for a
    // nested element. Without an image the element has just its rectangle.
    Entity& element(platform::Scene& s, const std::string& name, Entity* parent, Vec2 centre, Vec2 size,
                    bool image = true) {
        Entity& e = s.createEntity(name, parent);
        auto& rt = e.addComponent<platform::RectTransform>();
        const auto* parentRect = parent ? parent->getComponent<platform::RectTransform>() : nullptr;
        // The anchored position is an offset from the parent's centre. A parent without a
        // rectangle counts as the middle of the screen, so (1150, 150) becomes (510, -210).
        rt.anchoredPosition = centre - (parentRect ? parentRect->referenceRect().center() : Vec2(640.f, 360.f));
        rt.sizeDelta = size;
        if (image) e.addComponent<platform::Image>();
        return e;
    }
    // The down and up names serve both as the registered operation and as the entry written to
    // calls, so tests can press a pedal by the name they later look for.
    void pedal(platform::Scene& s, Entity* parent, const std::string& name, const std::string& down,
               const std::string& up, Vec2 centre) {
        auto& t = element(s, name, parent, centre, {120.f, 160.f}).addComponent<EventTrigger>();
        // The strings are captured by value because the callbacks run long after this function's
        // arguments are gone.
        t.add(Type::PointerDown, down, [this, down](const PointerEvent&) { calls.push_back(down); });
        t.add(Type::Drag, name + "Drag", [this, name](const PointerEvent&) { calls.push_back(name + "Drag"); });
        t.add(Type::PointerUp, up, [this, up](const PointerEvent&) { calls.push_back(up); });
    }
    // Returns the button so that a caller can reach its entity, to nest another element in it or
    // switch it off.
    Button& button(platform::Scene& s, Entity* parent, const std::string& name, const std::string& op, Vec2 centre,
                   Vec2 size = {100.f, 100.f}) {
        auto& b = element(s, name, parent, centre, size).addComponent<Button>();
        b.addListener(op, [this, op] { calls.push_back(op); });
        return b;
    }

    // A HUD canvas: accelerator right, reverse and brake left, the wheel bottom left, pause top.
    void loadHud() {
        loadScene("Hud", [this](platform::Scene& s) {
            Entity& canvas = s.createEntity("Canvas");
            canvas.addComponent<platform::Canvas>();
            pedal(s, &canvas, "Acc", "AccClicked", "AccReleased", {1150.f, 150.f});
            pedal(s, &canvas, "Rev", "RevClicked", "Revreleased", {1000.f, 150.f});
            pedal(s, &canvas, "Brake", "BrakeClicked", "BrakeReleased", {850.f, 150.f});
            Entity& w = element(s, "Wheel", &canvas, {200.f, 200.f}, {240.f, 240.f});
            auto& t = w.addComponent<EventTrigger>();
            t.add(Type::PointerDown, "PressEvent", [this](const PointerEvent& e) {
                calls.push_back("PressEvent");
                // The pivot repeats the wheel's centre given above; moving the wheel means
                // changing both.
                wheel.press(e, {200.f, 200.f});
            });
            t.add(Type::Drag, "DragEvent", [this](const PointerEvent& e) { wheel.drag(e); });
            t.add(Type::PointerUp, "ReleaseEvent", [this](const PointerEvent& e) {
                // Count the way from the last move to the release point before letting go, or that
                // last piece of turn would be lost.
                wheel.drag(e);
                wheel.held = false;
                calls.push_back("ReleaseEvent");
            });
            button(s, &canvas, "PauseButton", "onPause", {640.f, 660.f});
            // Created after the other controls and as large as the reference screen, so once
            // active it lies over all of them; its resume button is a child and stays on top of
            // it.
            Entity& panel = element(s, "PausePanel", &canvas, {640.f, 360.f}, {1280.f, 720.f});
            button(s, &panel, "ResumeButton", "onPlay", {640.f, 360.f}, {200.f, 80.f});
            // The game starts unpaused; tests that need the pause page switch the panel on
            // themselves.
            panel.setActive(false);
        });
    }
    void key(SDL_Scancode k, bool down) { input.handle(testing_support::keyEvent(k, down)); }
    bool called(const std::string& op) const { return std::find(calls.begin(), calls.end(), op) != calls.end(); }
    std::size_t count(const std::string& op) const { return std::size_t(std::count(calls.begin(), calls.end(), op)); }
};

TEST_F(InputSystemTest, TwoFingersHoldAPedalAndTurnTheWheel) {
    loadHud();
    input.pointerDown(1, {1150.f, 150.f});
    input.pointerDown(2, {200.f, 300.f});  // top of the wheel
    EXPECT_EQ(calls, (std::vector<std::string>{"AccClicked", "PressEvent"}));
    for (int deg = 10; deg <= 90; deg += 10) {
        const float a = glm::radians(float(deg));
        // Sine for x and cosine for y put the finger deg degrees clockwise from the top, on a
        // circle of radius 100, well outside the dead zone. Nine steps of 10 make the 90 expected
        // below.
        input.pointerMove(2, Vec2(200.f, 200.f) + 100.f * Vec2(std::sin(a), std::cos(a)));
    }
    EXPECT_NEAR(wheel.angle, 90.f, 0.01f);
    EXPECT_FALSE(called("AccReleased")) << "the pedal stays held while the other finger steers";
    EXPECT_EQ(input.heldBy(1), platform::findByName("Acc").get());
    // This point is already at 90 degrees, so the drag inside the release handler adds nothing.
    input.pointerUp(2, {300.f, 200.f});
    EXPECT_TRUE(called("ReleaseEvent"));
    EXPECT_FALSE(called("AccReleased"));
    input.pointerUp(1, {1150.f, 150.f});
    EXPECT_EQ(calls.back(), "AccReleased");
}

TEST_F(InputSystemTest, AFingerThatSlidesOffKeepsItsControl) {
    loadHud();
    input.pointerDown(1, {1150.f, 150.f});
    input.pointerMove(1, {1000.f, 150.f});  // now over the reverse pedal
    input.pointerUp(1, {1000.f, 150.f});
    // One move gives one drag. The reverse pedal under the finger gets no press, drag or release,
    // because the pointer still belongs to the accelerator.
    EXPECT_EQ(calls, (std::vector<std::string>{"AccClicked", "AccDrag", "AccReleased"}));
}

TEST_F(InputSystemTest, ButtonClicksOnlyWhenReleasedOverItself) {
    loadHud();
    Button& pause = *platform::findByName("PauseButton")->getComponent<Button>();
    struct Case {
        const char* what;
        Vec2 releaseAt;
        bool clicks;
    };
    // The button covers x 590 to 690 and y 610 to 710, so (650, 650) is still on it while the
    // other two points are not.
    const Case cases[] = {
        {"released on it", {650.f, 650.f}, true},
        {"slid off and released elsewhere", {640.f, 400.f}, false},
        {"released over another control", {1150.f, 150.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        input.pointerDown(1, {640.f, 660.f});
        EXPECT_TRUE(pause.pressed()) << "pressed tint";
        input.pointerMove(1, c.releaseAt);
        input.pointerUp(1, c.releaseAt);
        EXPECT_FALSE(pause.pressed());
        EXPECT_EQ(called("onPause"), c.clicks);
        // The pedal under the third release point never had the press, so it must not see the
        // release either.
        EXPECT_FALSE(called("AccClicked") || called("AccReleased"));
    }
}

TEST_F(InputSystemTest, TopmostElementTakesThePress) {
    loadScene("Stack", [this](platform::Scene& s) {
        // Created first but sorted above the other canvas.
        Entity& top = s.createEntity("TopCanvas");
        // Without the sort order the base canvas, created later, would be expected to cover this
        // one.
        top.addComponent<platform::Canvas>().sortOrder = 5;
        button(s, &top, "HighCanvasButton", "high", {100.f, 100.f});
        Entity& base = s.createEntity("BaseCanvas");
        base.addComponent<platform::Canvas>();
        button(s, &base, "LowCanvasButton", "low", {100.f, 100.f});
        // Siblings: the later one is drawn over the earlier one.
        button(s, &base, "Earlier", "earlier", {400.f, 400.f});
        button(s, &base, "Later", "later", {400.f, 400.f});
        // A child is drawn over its parent.
        Button& parent = button(s, &base, "Parent", "parent", {800.f, 400.f}, {300.f, 300.f});
        button(s, &parent.entity(), "Child", "child", {800.f, 400.f});
        // A plain panel takes no input but hides what is beneath it.
        button(s, &base, "Covered", "covered", {1100.f, 400.f});
        element(s, "Panel", &base, {1100.f, 400.f}, {200.f, 200.f});
        // A button on a panel shrunk to half size about its centre sits where it is drawn.
        Entity& shrunk = element(s, "Shrunk", &base, {640.f, 100.f}, {400.f, 120.f}, false);
        shrunk.transform().setLocalScale({0.5f, 0.5f, 1.f});
        button(s, &shrunk, "Inner", "inner", {740.f, 100.f});  // drawn at (690, 100), 50 wide
        // An element without a picture of its own, hit through its rectangle.
        auto& bare = element(s, "Bare", &base, {1100.f, 100.f}, {100.f, 100.f}, false).addComponent<Button>();
        bare.addListener("bare", [this] { calls.push_back("bare"); });
    });
    struct Case {
        Vec2 at;
        const char* expected;  // empty: nothing reacts
    };
    // The parent spans 650 to 950 by 250 to 550 and the child 750 to 850 by 350 to 450, so (900,
    // 520) hits just the parent. Inner, shrunk, covers x 665 to 715: 700 hits it and 780 misses,
    // though 780 would lie inside its unscaled range of 690 to 790.
    const Case cases[] = {
        {{100.f, 100.f}, "high"}, {{400.f, 400.f}, "later"}, {{800.f, 400.f}, "child"}, {{900.f, 520.f}, "parent"},
        {{1100.f, 400.f}, ""},    {{1100.f, 100.f}, "bare"}, {{700.f, 100.f}, "inner"}, {{780.f, 100.f}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        calls.clear();
        input.pointerDown(1, c.at);
        input.pointerUp(1, c.at);
        // The first character tells an empty string from a name: an empty one must leave calls
        // empty, not holding an empty entry.
        EXPECT_EQ(calls, c.expected[0] ? std::vector<std::string>{c.expected} : std::vector<std::string>{});
    }
}

TEST_F(InputSystemTest, InactiveElementsAndCanvasesTakeNoPress) {
    loadScene("Inactive", [this](platform::Scene& s) {
        Entity& canvas = s.createEntity("Canvas");
        canvas.addComponent<platform::Canvas>();
        // The first of five buttons and images at one spot. Each later one would cover it if it
        // counted, so a press that arrives here shows that all four were passed over.
        button(s, &canvas, "Under", "under", {300.f, 300.f});
        button(s, &canvas, "Hidden", "hidden", {300.f, 300.f}).entity().setActive(false);
        // A switched-off control with no picture of its own is no target at all.
        auto& off1 = element(s, "Disabled", &canvas, {300.f, 300.f}, {100.f, 100.f}, false).addComponent<Button>();
        off1.addListener("disabled", [this] { calls.push_back("disabled"); });
        off1.setEnabled(false);
        auto& img = element(s, "NoRaycast", &canvas, {300.f, 300.f}, {100.f, 100.f});
        // With this off the image lets the press through, unlike the plain panel of the stacking
        // test, which blocks it.
        img.getComponent<platform::Image>()->raycastTarget = false;
        Entity& off = s.createEntity("OffCanvas");
        off.addComponent<platform::Canvas>().sortOrder = 9;
        button(s, &off, "OnOffCanvas", "offcanvas", {300.f, 300.f});
        // The button on this canvas is itself left active; it drops out through its parent, in
        // spite of the higher sort order.
        off.setActive(false);
    });
    input.pointerDown(1, {300.f, 300.f});
    input.pointerUp(1, {300.f, 300.f});
    EXPECT_EQ(calls, (std::vector<std::string>{"under"}));
}

TEST_F(InputSystemTest, KeysHoldTheirActionsAndPressNoControl) {
    struct Case {
        SDL_Scancode key;
        const char* pressed;
        const char* released;
    };
    const Case cases[] = {
        {SDL_SCANCODE_W, "accelerate", "accelerate up"}, {SDL_SCANCODE_UP, "accelerate", "accelerate up"},
        {SDL_SCANCODE_S, "reverse", "reverse up"},       {SDL_SCANCODE_DOWN, "reverse", "reverse up"},
        {SDL_SCANCODE_SPACE, "brake", "brake up"},
    };
    loadHud();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        calls.clear();
        key(c.key, true);
        // Several frames, so that an action that flickered while the key is down would leave extra
        // entries.
        runFrames(3);
        EXPECT_EQ(calls, std::vector<std::string>{c.pressed}) << "held, not repeated, and no pedal pressed";
        key(c.key, false);
        runFrames(1);
        EXPECT_EQ(calls, (std::vector<std::string>{c.pressed, c.released}));
    }
}

TEST_F(InputSystemTest, EscapePausesAndResumes) {
    loadHud();
    // The pause button opens the panel with the resume button, as the game's handler would.
    Button& pause = *platform::findByName("PauseButton")->getComponent<Button>();
    // Added beside the listener that records the name, so a press both counts and opens the panel.
    pause.addListener("onPause", [] {
        platform::Engine::current().scenes().forEachEntity([](Entity& e) {
            if (e.name() == "PausePanel") e.setActive(true);
        });
    });
    key(SDL_SCANCODE_ESCAPE, true);
    // The key stays down for a second frame with the panel already open. If holding it repeated
    // the action, this frame would go on to the resume button.
    runFrames(2);
    key(SDL_SCANCODE_ESCAPE, false);
    runFrames(1);
    EXPECT_EQ(count("onPause"), 1u);
    key(SDL_SCANCODE_ESCAPE, true);
    runFrames(1);
    // The same key now reaches the resume button, because the panel covers the pause button.
    EXPECT_EQ(count("onPlay"), 1u);
    EXPECT_EQ(count("onPause"), 1u);
}

TEST_F(InputSystemTest, VirtualFingersOnlyReachWhatIsOnTop) {
    loadHud();
    Entity* panel = nullptr;
    platform::Engine::current().scenes().forEachEntity([&](Entity& e) {
        if (e.name() == "PausePanel") panel = &e;
    });
    panel->setActive(true);  // covers the pedals, the wheel and the pause button
    EXPECT_EQ(input.pressOperation("BrakeClicked"), InputSystem::Reach::Covered);
    EXPECT_EQ(input.turnDial(30.f), InputSystem::Reach::Covered);
    // A refused turn must not leave a grip behind.
    EXPECT_FALSE(input.dialHeld());
    EXPECT_EQ(input.clickOperation("onPause"), InputSystem::Reach::Covered);
    EXPECT_EQ(input.clickOperation("onNothing"), InputSystem::Reach::NoControl);
    EXPECT_EQ(input.clickOperation("onPlay"), InputSystem::Reach::Done);
    // The refused presses left no trace: neither the covered controls nor the panel's own
    // callbacks added a name.
    EXPECT_EQ(calls, std::vector<std::string>{"onPlay"});
}

TEST_F(InputSystemTest, AKeyTappedWithinOneFrameStillWorksItsAction) {
    loadHud();
    key(SDL_SCANCODE_SPACE, true);
    key(SDL_SCANCODE_SPACE, false);
    key(SDL_SCANCODE_ESCAPE, true);
    key(SDL_SCANCODE_ESCAPE, false);
    runFrames(1);
    // Both ups arrive before the frame runs, yet the frame still sees each key as pressed. The
    // brake then counts as held for that one frame and is let go in the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"brake", "onPause"}));
    runFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"brake", "onPause", "brake up"}));
    runFrames(3);
    EXPECT_EQ(count("onPause"), 1u);
}

TEST_F(InputSystemTest, ScriptedSteeringCrossesTheTopAndBottomOfTheWheel) {
    loadHud();
    struct Step {
        float by;
        float expected;
    };
    // Each turn is relative and the expected value is the running total: 90, 270, -30, -210, 0. A
    // turn of -300 made in one jump would count as 60 the shorter way, so the finger has to travel
    // round in smaller moves.
    const Step steps[] = {{90.f, 90.f}, {180.f, 270.f}, {-300.f, -30.f}, {-180.f, -210.f}, {210.f, 0.f}};
    for (const Step& s : steps) {
        ASSERT_EQ(input.turnDial(s.by), InputSystem::Reach::Done);
        EXPECT_NEAR(wheel.angle, s.expected, 0.1f) << "after " << s.by;
    }
    EXPECT_EQ(count("PressEvent"), 1u) << "one grip for the whole sequence";
    // The grip outlives each turnDial call, so it has to be released explicitly; the wheel's
    // release handler then clears held.
    EXPECT_TRUE(input.releaseDial());
    EXPECT_FALSE(wheel.held);
}

TEST_F(InputSystemTest, GamepadButtonsTriggersAndTheStickWorkTheirActions) {
    loadHud();
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    e.caxis.value = 30000;
    input.handle(e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = -32767;
    input.handle(e);
    runFrames(1);
    EXPECT_TRUE(called("accelerate"));
    EXPECT_NEAR(input.axis(content::action::Steer), -1.f, 1e-4f);
    // In proportion past the dead zone.
    for (float share : {0.6f, -0.3f, 0.9f, 0.1f}) {
        e.caxis.value = Sint16(share * 32767.f);
        input.handle(e);
        runFrames(1);
        // The first fifth of the travel is dead and the rest is stretched to the full range: 0.6
        // gives 0.5, -0.3 gives -0.125, 0.9 gives 0.875 and 0.1 gives 0.
        const float past = std::max(0.f, (std::abs(share) - 0.2f) / 0.8f);
        EXPECT_NEAR(input.axis(content::action::Steer), std::copysign(past, share), 1e-3f) << "stick at " << share;
    }
    e.caxis.value = 0;
    input.handle(e);
    // The value is still 0 from the stick, so this lets go of the trigger.
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    input.handle(e);
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    input.handle(b);
    runFrames(1);
    EXPECT_TRUE(called("accelerate up"));
    EXPECT_EQ(input.axis(content::action::Steer), 0.f);
    EXPECT_TRUE(called("brake"));
    EXPECT_TRUE(calls == (std::vector<std::string>{"accelerate", "accelerate up", "brake"})) << "no control pressed";
}

TEST_F(InputSystemTest, LosingFocusOrThePadLetsGoOfWhatItHeld) {
    loadHud();
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event unplug{};
    unplug.type = SDL_CONTROLLERDEVICEREMOVED;
    unplug.cdevice.which = 0;

    key(SDL_SCANCODE_W, true);
    input.handle(pad);
    runFrames(1);
    ASSERT_TRUE(called("accelerate") && called("brake"));
    input.handle(focus);
    runFrames(1);
    // Looked up by name instead of comparing the whole list, because losing focus also presses the
    // pause button on this HUD.
    EXPECT_TRUE(called("accelerate up")) << "the key";
    EXPECT_TRUE(called("brake up")) << "the pad, whose button-up now goes elsewhere";

    calls.clear();
    // No key-up was sent for the first press; the focus loss had already let go of the key, so
    // this counts as a new one.
    key(SDL_SCANCODE_W, true);
    input.handle(pad);
    runFrames(1);
    input.handle(unplug);
    runFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"accelerate", "brake", "brake up"}))
        << "an unplugged pad lets go; the key stays held";
}

TEST_F(InputSystemTest, AHeldKeyStaysHeldThroughASceneLoad) {
    loadHud();
    key(SDL_SCANCODE_W, true);
    runFrames(1);
    engine.scenes().reload();
    runFrames(2);  // the reload happens at the end of the first
    EXPECT_TRUE(input.held(content::action::Accelerate));
    // A single entry means the action was neither dropped nor pressed again by the reload. The log
    // belongs to the fixture, not to the scene, so its memory of what was held survives too.
    EXPECT_EQ(calls, std::vector<std::string>{"accelerate"});
}

TEST_F(InputSystemTest, MouseAndTouchMapWindowPixelsToTheCanvas) {
    loadHud();
    input.setWindowSize({640.f, 360.f});  // half size: the canvas is scaled down by two
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 575;  // accelerator centre (1150, 150) in reference pixels
    // Window pixels count downwards from the top: 285 is 75 above the bottom edge, which doubles
    // to 150.
    down.button.y = 360 - 75;
    input.handle(down);
    SDL_Event echo{};  // SDL's mouse copy of a touch must not press a second time
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.button = SDL_BUTTON_LEFT;
    echo.button.which = SDL_TOUCH_MOUSEID;
    // Half-size window coordinates of the pause button, (640, 660) in reference pixels, away from
    // what the mouse already holds.
    echo.button.x = 320;
    echo.button.y = 30;
    input.handle(echo);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives touch positions as shares of the window, with y downwards; this is the reverse
    // pedal at (1000, 150).
    finger.tfinger.x = 1000.f / 1280.f;
    finger.tfinger.y = 1.f - 150.f / 720.f;
    input.handle(finger);
    runFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"AccClicked", "RevClicked"}));
    finger.type = SDL_FINGERUP;
    input.handle(finger);
    // Copied from the press, so the button and the position match it and just the type differs.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    input.handle(up);
    runFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"AccClicked", "RevClicked", "Revreleased", "AccReleased"}));

    // A wider window keeps reference pixels square, as they are drawn: the accelerator keeps its
    // offset (510, -210) from the middle of a reference screen 1706.7 wide, 1.5 window pixels each.
    calls.clear();
    engine.addSystem<platform::SafeArea>().setScreenSize({2560.f, 1080.f});
    input.setWindowSize({2560.f, 1080.f});
    // The middle of the window is (1280, 540). 510 times 1.5 to the right gives 2045, and 210
    // times 1.5 below the middle leaves 225 above the bottom edge.
    down.button.x = 2045;
    down.button.y = 1080 - 225;
    input.handle(down);
    runFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"AccClicked"});
}

}  // namespace

namespace {

TEST_F(InputSystemTest, KeysGoByTheirPlaceOnTheKeyboardNotTheirLetter) {
    loadHud();
    // On AZERTY the key where a US keyboard has W types Z; on Dvorak it types a comma.
    struct Case {
        SDL_Scancode place;
        SDL_Keycode letter;
        bool accelerates;
    };
    // The third case has the letter W on another place and must not accelerate, which a lookup by
    // letter would do.
    for (const Case c : {Case{SDL_SCANCODE_W, SDLK_z, true}, Case{SDL_SCANCODE_W, SDLK_COMMA, true},
                         Case{SDL_SCANCODE_Z, SDLK_w, false}}) {
        SCOPED_TRACE(c.letter);
        calls.clear();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = c.place;
        e.key.keysym.sym = c.letter;
        input.handle(e);
        runFrames(1);
        // The same event is sent again as the release, so no key is still held when the next case
        // starts.
        e.type = SDL_KEYUP;
        input.handle(e);
        runFrames(1);
        EXPECT_EQ(called("accelerate"), c.accelerates);
    }
}

TEST_F(InputSystemTest, LosingFocusPressesThePauseButtonOnlyWhenItIsThere) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    loadHud();
    input.handle(focus);
    runFrames(1);
    EXPECT_EQ(count("onPause"), 1u);

    // The pause button here just records its name, so the panel has to be opened by hand to stand
    // for a paused game.
    calls.clear();
    platform::Engine::current().scenes().forEachEntity([](Entity& e) {
        if (e.name() == "PausePanel") e.setActive(true);
    });
    input.handle(focus);
    runFrames(1);
    EXPECT_TRUE(calls.empty()) << "a paused game stays paused: nothing is tapped through the pause page";
}

TEST_F(InputSystemTest, AMovedKeyWorksItsNewActionAndTheOldKeyNothing) {
    loadHud();
    platform::KeyMap& keys = input.keyMap();
    // The result is empty when the key was moved; otherwise it describes the refusal, with heldBy
    // naming the action that has the key.
    ASSERT_FALSE(keys.rebind(content::action::Accelerate, platform::Key::I));
    key(SDL_SCANCODE_W, true);
    runFrames(1);
    key(SDL_SCANCODE_W, false);
    runFrames(1);
    EXPECT_FALSE(called("accelerate"));
    key(SDL_SCANCODE_I, true);
    runFrames(1);
    EXPECT_TRUE(called("accelerate"));
    key(SDL_SCANCODE_I, false);
    runFrames(1);

    // Taken keys: another movable action's, a fixed key's, the window's.
    using platform::InputAction;
    const auto byReverse = keys.rebind(content::action::Reverse, platform::Key::I);
    ASSERT_TRUE(byReverse && byReverse->heldBy);
    EXPECT_EQ(*byReverse->heldBy, content::action::Accelerate);
    // The up arrow still belongs to Accelerate although its movable key went from W to I:
    // rebinding leaves the arrow in place.
    const auto arrow = keys.rebind(content::action::Reverse, platform::Key::Up);
    ASSERT_TRUE(arrow && arrow->heldBy);
    EXPECT_EQ(*arrow->heldBy, content::action::Accelerate);
    const auto window = keys.rebind(content::action::Reverse, platform::Key::F11);
    ASSERT_TRUE(window);
    // Refused, but no action holds this key, so there is none to name.
    EXPECT_FALSE(window->heldBy);
    EXPECT_TRUE(keys.rebind(content::action::Back, platform::Key::P)) << "Esc is not the player's to move";
    // The three refused attempts above left Reverse on its own key.
    EXPECT_EQ(keys.keyOf(content::action::Reverse), platform::Key::S);
    EXPECT_FALSE(keys.rebind(content::action::Accelerate, platform::Key::W)) << "its own old key back is fine";
}

TEST_F(InputSystemTest, ACapturedKeyGoesToThePageAndWorksNoAction) {
    loadHud();
    platform::Key taken = platform::Key::Unknown;
    // Writes to a local by reference, so the capture has to be used up before the test returns;
    // the next key press does that.
    input.captureNextKey([&taken](platform::Key k) { taken = k; });
    key(SDL_SCANCODE_W, true);
    runFrames(1);
    EXPECT_EQ(taken, platform::Key::W);
    EXPECT_FALSE(called("accelerate"));
    EXPECT_FALSE(input.capturing());
    // Let go first, so that the second down is a fresh press and not the captured one still held.
    key(SDL_SCANCODE_W, false);
    runFrames(1);
    key(SDL_SCANCODE_W, true);
    runFrames(1);
    EXPECT_TRUE(called("accelerate")) << "only the one key is taken";
}

}  // namespace
