// Turns SDL mouse, touch, keyboard and gamepad events into pointer events on the UI and into
// the game operations the on-screen controls are bound to. Every pointer keeps the element it
// pressed until it is released, so one finger can hold a pedal while another turns the wheel.
// Keys and gamepad never call game code directly: they press the same controls a finger would.
#pragma once

#include <SDL2/SDL_events.h>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/input/InputBindings.h"
#include "platform/input/KeyMap.h"
#include "platform/input/SdlEventSink.h"

namespace platform {

class Button;
class EventTrigger;

class InputSystem : public EngineSystem, public SdlEventSink {
public:
    static constexpr int kMousePointer = 0;

    InputSystem();
    ~InputSystem() override;

    // Queues the event; it is delivered in the input step of the next frame.
    void handle(const SDL_Event& e) override;
    void processInput() override;
    void sceneLoaded() override;

    // Window size in the units of mouse coordinates; resize events keep it up to date.
    void setWindowSize(Vec2 size) { windowSize_ = size; }
    // The game's keys, pad buttons and the operations they press; none until this is called. The
    // rebindable keys are read from the settings.
    void setBindings(InputBindings bindings);
    KeyMap& keyMap() { return keyMap_; }
    const KeyMap& keyMap() const { return keyMap_; }
    // The next key pressed goes to `take` instead of working its action (a controls page asking
    // for a new key). Cleared by a scene load, or by an empty function.
    void captureNextKey(std::function<void(SDL_Scancode)> take) { capture_ = std::move(take); }
    bool capturing() const { return bool(capture_); }
    Vec2 windowSize() const { return windowSize_; }

    // Pointer primitives in reference pixels; SDL events end up here, tests may call them.
    void pointerDown(int id, Vec2 position);
    void pointerMove(int id, Vec2 position);
    void pointerUp(int id, Vec2 position);
    // The element a pointer holds (empty when none, or when its press hit no control).
    Entity* heldBy(int id) const;
    // The topmost control (an entity with a Button or EventTrigger) under a reference point.
    Entity* controlAt(Vec2 position) const;
    // The topmost element that takes a press there, a plain panel included.
    Entity* targetAt(Vec2 position) const;
    // What a finger on the centre of the control bound to `operation` touches first (null when
    // there is no such control, or nothing is drawn there).
    Entity* targetOver(const std::string& operation) const;

    // Virtual fingers (keys, gamepad, scripts) land where a real one would: on the control's
    // centre, and only when nothing else is on top of it there (a pause page, an ad).
    enum class Reach { Done, NoControl, Covered };
    // Holds the control bound to `operation` as a finger on its centre would, until released.
    Reach pressOperation(const std::string& operation);
    // Lifts that finger; false when none is held for it.
    bool releaseOperation(const std::string& operation);
    // A tap: press and release on the control's centre, so a button clicks.
    Reach clickOperation(const std::string& operation);
    // Presses the control bound to `operation` (or named so), drags it by `by` reference pixels
    // in a few steps and lets go; released over a button, that button clicks.
    Reach dragOperation(const std::string& operation, Vec2 by);
    // Grips the steering wheel (the control bound to the wheel operation) near its rim and moves the
    // finger `degrees` around its centre, clockwise positive; it stays gripped until released.
    Reach steerBy(float degrees);
    bool releaseWheel();
    bool wheelHeld() const { return wheel_.held; }
    // Whether a finger has touched the screen this run: texts that name keys then name controls.
    bool touchSeen() const { return touchSeen_; }

    // Shakes every connected gamepad at `strength` (0..1) for `seconds`; nothing without one.
    void rumble(float strength, float seconds);
    // The last shake asked for (tests, debugging).
    float lastRumble() const { return lastRumble_; }

private:
    struct Held {
        Ref<Entity> element;  // empty: the press landed on something that takes no input
        Ref<EventTrigger> trigger;
        Ref<Button> button;
        Vec2 position{0.f};
    };
    struct Wheel {
        bool held = false;
        bool byKeys = false;  // the keyboard or gamepad gripped it, and lets go when centred
        Vec2 centre{0.f};
        float radius = 0.f;
        float angle = 0.f;  // finger direction, degrees clockwise from up
    };

    void deliver(const SDL_Event& e);
    void press(int id, Entity* element, Vec2 position);
    Reach reach(const std::string& operation, Entity*& element) const;
    Reach gripWheel();
    void moveWheelTo(float angle);
    void updateActions();
    void applyPedal(InputAction action, bool down);
    // Taps the first of these controls that is there, enabled and uncovered.
    void tapFirstOf(const std::vector<std::string>& operations);
    Vec2 toReference(Vec2 windowPixel) const;
    int touchPointer(long long fingerId);
    void openController(int joystickIndex);
    void closeController(int instanceId);
    void clearPad();

    InputBindings bindings_;
    KeyMap keyMap_;
    std::function<void(SDL_Scancode)> capture_;
    std::vector<SDL_Event> queue_;
    Vec2 windowSize_;
    std::map<int, Held> pointers_;
    std::map<std::string, int> virtualPointers_;  // operation -> pointer id
    int nextVirtualId_ = -1000;
    std::map<long long, int> fingers_;
    int nextFingerId_ = 1;
    Wheel wheel_;

    // What keys and gamepad hold, and what has been applied to the controls.
    std::set<SDL_Scancode> keysDown_;
    bool touchSeen_ = false;
    std::set<SDL_Scancode> pressedThisFrame_;  // went down in this frame's events
    std::set<SDL_Scancode> tapped_;            // and up again: released at the next frame
    std::set<int> padButtonsDown_;
    float padSteer_ = 0.f, padAccel_ = 0.f, padReverse_ = 0.f;
    std::array<bool, std::size_t(InputAction::Count)> applied_{};
    std::vector<void*> controllers_;
    float lastRumble_ = 0.f;
    bool padsStarted_ = false;  // looked at SDL's gamepad support
    bool startedPads_ = false;  // and started it, so it is ours to stop
};

}  // namespace platform
