// Turns SDL mouse, touch, keyboard and gamepad events into pointer events on the UI and into
// the states of the game's actions. Every pointer keeps the element it pressed until it is
// released, so one finger can hold one control while another drags a second. Keys and gamepad
// work actions: the game's action readers take them in the input step, after the pointers.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/input/FocusNavigator.h"
#include "platform/input/InputBindings.h"
#include "platform/input/KeyMap.h"
#include "platform/input/SdlEventSink.h"

namespace platform {

class Button;
class EventTrigger;
class InputSystem;

// Game code that turns actions into what they do; called at the end of every input step.
class ActionReader {
public:
    virtual void readActions(const InputSystem& input) = 0;
    // Whether the arrows, Space and the pad work this reader's actions now rather than move the
    // focus over the buttons.
    virtual bool claimsKeys() const { return false; }

protected:
    ~ActionReader() = default;
};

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
    void captureNextKey(std::function<void(Key)> take) { capture_ = std::move(take); }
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

    // Virtual fingers (scripts, the focus, Esc) land where a real one would: on the control's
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
    // Grips the dial (the control bound to the bindings' dial operation) near its rim and moves
    // the finger `degrees` around its centre, clockwise positive; it stays gripped until released.
    Reach turnDial(float degrees);
    bool releaseDial();
    bool dialHeld() const { return dial_.held; }
    // Whether a finger has touched the screen this run: texts that name keys then name controls.
    bool touchSeen() const { return touchSeen_; }

    // Taps the way back, as the Esc key does: the first of the bindings' back operations that is
    // on screen and uncovered (a full-screen ad's close, resume, pause), else a back button on top.
    void back();
    // Whether an action reader works the arrows, Space and the pad now; otherwise they move the
    // focus over the buttons.
    bool actionsClaimKeys() const;
    const FocusNavigator& focus() const { return focus_; }

    // The actions' states in this frame: held by a key, pad button or pushed axis; gone down in
    // this frame's events; an axis's push past its dead zone (-1..1, 0 for keys and buttons).
    bool held(InputAction action) const { return state(action).held; }
    bool pressed(InputAction action) const { return state(action).pressed; }
    float axis(InputAction action) const { return state(action).axis; }
    // Readers are called in the order added; one adds itself while it is enabled.
    void addReader(ActionReader& reader);
    void removeReader(ActionReader& reader);

    // How many hit tests and operation lookups ran since the start (tests: a path that needs neither).
    std::size_t hitTests() const { return hitTests_; }
    std::size_t operationLookups() const { return operationLookups_; }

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
    struct Dial {
        bool held = false;
        Vec2 centre{0.f};
        float radius = 0.f;
        float angle = 0.f;  // finger direction, degrees clockwise from up
    };

    void deliver(const SDL_Event& e);
    void press(int id, Entity* element, Vec2 position);
    void tap(Entity& element);  // press and release on its centre
    Entity* controlFor(const std::string& operation) const;
    Reach reach(const std::string& operation, Entity*& element) const;
    Reach gripDial();
    void moveDialTo(float angle);
    void updateActions();
    struct ActionState {
        bool held = false, pressed = false;
        float axis = 0.f;
    };
    const ActionState& state(InputAction action) const;
    // Taps the first of these controls that is there, enabled and uncovered; false when none is.
    bool tapFirstOf(const std::vector<std::string>& operations);
    Vec2 toReference(Vec2 windowPixel) const;
    int touchPointer(long long fingerId);
    void openController(int joystickIndex);
    void closeController(int instanceId);
    void clearPad();

    InputBindings bindings_;
    KeyMap keyMap_;
    std::function<void(Key)> capture_;
    std::vector<SDL_Event> queue_;
    Vec2 windowSize_;
    std::map<int, Held> pointers_;
    std::map<std::string, int> virtualPointers_;  // operation -> pointer id
    int nextVirtualId_ = -1000;
    std::map<long long, int> fingers_;
    int nextFingerId_ = 1;
    Dial dial_;

    // What keys and gamepad hold, and what has been applied to the controls.
    std::set<Key> keysDown_;
    bool touchSeen_ = false;
    std::set<Key> pressedThisFrame_;  // went down in this frame's events
    std::set<Key> tapped_;            // and up again: released at the next frame
    std::set<PadButton> padButtonsDown_;
    std::array<float, std::size_t(PadAxis::Count)> padAxes_{};
    std::array<ActionState, InputBindings::kMaxActions> actions_{};
    std::vector<ActionReader*> readers_;
    mutable std::size_t hitTests_ = 0, operationLookups_ = 0;
    std::vector<void*> controllers_;
    float lastRumble_ = 0.f;
    bool padsStarted_ = false;  // looked at SDL's gamepad support
    bool startedPads_ = false;  // and started it, so it is ours to stop
    FocusNavigator focus_{*this};
};

}  // namespace platform
