// Keyboard and gamepad focus over the buttons on screen, for every page without page code: the
// arrows, the d-pad and the left stick step to the nearest button that way, Enter, Space and the
// pad's A press the focused one as a finger would, the pad's B goes back. The focus only ever
// rests on a button a finger could press there now (shown, interactable, on screen and on top at
// its centre), so a popup or an ad over a page takes it; when the popup goes it comes back.
// It works only while no action reader claims the keys (InputSystem::actionsClaimKeys): then
// the same keys work the game's actions.
#pragma once

#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/input/Keys.h"

union SDL_Event;

namespace platform {

class Button;
class InputSystem;

class FocusNavigator {
public:
    static constexpr int kPointer = -2;  // the virtual finger that presses the focused button
    static constexpr float kStickThreshold = 0.5f;
    static constexpr double kRepeatDelay = 0.45, kRepeatEvery = 0.15;  // held d-pad or stick, seconds
    static constexpr double kLookEvery = 0.1;  // seconds between looks while the keys are claimed

    explicit FocusNavigator(InputSystem& input) : input_(input) {}

    // Notes the navigation asked for by an event; it is carried out by update().
    void handle(const SDL_Event& e);
    // Once a frame after the events: unless the game's actions claim the keys, moves, presses or
    // goes back, and keeps the focus on a button that can take it.
    void update();
    void sceneLoaded();

    Button* focused() const;
    // Whether the focus is drawn: hidden after a mouse or touch press until a key or pad asks.
    bool shown() const { return shown_; }

private:
    enum class Intent { Move, Press, Release, Back };
    struct Step {
        Intent intent;
        Vec2 direction{0.f};
    };
    struct Held {
        bool down = false;
        Vec2 direction{0.f};
        double nextRepeat = 0.0;
    };

    void stick(PadAxis axis, float value);
    void hold(Held& held, bool down, Vec2 direction);
    void repeat(Held& held);
    void carryOut(const Step& step);
    std::vector<Button*> focusable() const;
    bool canFocus(const Button& b) const;
    Button* firstChoice(const std::vector<Button*>& buttons) const;
    Button* nearestToward(Vec2 direction, const std::vector<Button*>& buttons) const;
    void keepFocusValid();
    void setFocus(Button* b);
    void release();

    InputSystem& input_;
    std::vector<Step> steps_;
    Ref<Button> focus_;
    std::vector<Ref<Button>> covered_;  // focused before a popup came over them, newest last
    bool pressed_ = false;              // the virtual finger is down
    Vec2 pressedAt_{0.f};
    bool shown_ = true;
    Held dpad_, stick_;
    Vec2 stickValue_{0.f};
    double nextLook_ = 0.0;
};

}  // namespace platform
