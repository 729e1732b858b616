// Spatial focus: from the focused button's centre, the next one is the nearest in the direction
// asked, a step sideways counting double, so a row or a column is followed before a jump across.
#include "platform/input/FocusNavigator.h"

#include <SDL2/SDL_events.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Clock.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace platform {
namespace {

constexpr float kSidewaysWeight = 2.f;
constexpr std::size_t kRemembered = 8;  // covered or hidden buttons the focus may come back to
const Vec2 kToUp{0.f, 1.f}, kToDown{0.f, -1.f}, kToLeft{-1.f, 0.f}, kToRight{1.f, 0.f};

// These keys sit in the same place on every layout: an event may name them either way.
bool isKey(const SDL_Keysym& k, SDL_Keycode code, SDL_Scancode place) {
    return k.sym == code || (k.sym == SDLK_UNKNOWN && k.scancode == place);
}

Vec2 arrowOf(const SDL_Keysym& k) {
    if (isKey(k, SDLK_UP, SDL_SCANCODE_UP)) return kToUp;
    if (isKey(k, SDLK_DOWN, SDL_SCANCODE_DOWN)) return kToDown;
    if (isKey(k, SDLK_LEFT, SDL_SCANCODE_LEFT)) return kToLeft;
    if (isKey(k, SDLK_RIGHT, SDL_SCANCODE_RIGHT)) return kToRight;
    return Vec2(0.f);
}

bool isPressKey(const SDL_Keysym& k) {
    return isKey(k, SDLK_RETURN, SDL_SCANCODE_RETURN) || isKey(k, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER) ||
           isKey(k, SDLK_SPACE, SDL_SCANCODE_SPACE);
}

Vec2 dpadOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return kToUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return kToDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return kToLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return kToRight;
        default:
            return Vec2(0.f);
    }
}

float areaOnScreen(const Entity& e) {
    const Vec2 size = e.getComponent<RectTransform>()->referenceRect().size();
    return std::abs(glm::determinant(placementOnScreen(e))) * size.x * size.y;
}

}  // namespace

void FocusNavigator::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            if (const Vec2 d = arrowOf(e.key.keysym); d != Vec2(0.f))
                steps_.push_back({Intent::Move, d});  // the system's key repeat steps on
            else if (isPressKey(e.key.keysym) && !e.key.repeat)
                steps_.push_back({Intent::Press});
            break;
        case SDL_KEYUP:
            if (isPressKey(e.key.keysym)) steps_.push_back({Intent::Release});
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (const Vec2 d = dpadOf(e.cbutton.button); d != Vec2(0.f)) {
                if (down || dpad_.direction == d) hold(dpad_, down, d);
            } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
                steps_.push_back({down ? Intent::Press : Intent::Release});
            } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B && down) {
                steps_.push_back({Intent::Back});
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            stick(PadAxis(e.caxis.axis), float(e.caxis.value) / 32767.f);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            shown_ = false;  // a pointer player needs no ring; the next key or pad brings it back
            break;
        default:
            break;
    }
}

void FocusNavigator::stick(PadAxis axis, float value) {
    if (axis == PadAxis::LeftX)
        stickValue_.x = value;
    else if (axis == PadAxis::LeftY)
        stickValue_.y = -value;  // SDL's y grows downwards
    else
        return;
    const Vec2 v = stickValue_;
    Vec2 d(0.f);
    if (std::max(std::abs(v.x), std::abs(v.y)) > kStickThreshold)
        d = std::abs(v.x) >= std::abs(v.y) ? (v.x > 0.f ? kToRight : kToLeft) : (v.y > 0.f ? kToUp : kToDown);
    if (d != stick_.direction || (d != Vec2(0.f)) != stick_.down) hold(stick_, d != Vec2(0.f), d);
}

void FocusNavigator::hold(Held& held, bool down, Vec2 direction) {
    held.down = down;
    held.direction = down ? direction : Vec2(0.f);
    if (!down) return;
    steps_.push_back({Intent::Move, direction});
    held.nextRepeat = Time::realNow() + kRepeatDelay;
}

void FocusNavigator::repeat(Held& held) {
    if (!held.down || Time::realNow() < held.nextRepeat) return;
    steps_.push_back({Intent::Move, held.direction});
    held.nextRepeat = Time::realNow() + kRepeatEvery;
}

void FocusNavigator::update() {
    repeat(dpad_);
    repeat(stick_);
    // While the game's actions have the keys, with no key asking, a look now and then is
    // enough to show the focus soon after a page comes over the controls.
    const double now = Time::realNow();
    if (steps_.empty() && !focus_ && now < nextLook_) return;
    nextLook_ = now + kLookEvery;
    if (input_.actionsClaimKeys()) {
        // The keys work the game's actions now; a page that comes back starts its focus afresh.
        steps_.clear();
        release();
        setFocus(nullptr);
        covered_.clear();
        return;
    }
    keepFocusValid();
    std::vector<Step> steps;
    steps.swap(steps_);
    for (const Step& s : steps) carryOut(s);
    if (Button* f = focus_.get()) f->setFocused(shown_);
}

void FocusNavigator::sceneLoaded() {
    steps_.clear();
    nextLook_ = 0.0;  // a new page shows its focus at once
    pressed_ = false;
    focus_.reset();
    covered_.clear();
}

Button* FocusNavigator::focused() const { return focus_.get(); }

void FocusNavigator::carryOut(const Step& step) {
    if (step.intent == Intent::Release) {
        release();
        return;
    }
    if (step.intent == Intent::Back) {
        shown_ = true;
        input_.back();
        return;
    }
    if (!shown_) {  // the first key after the mouse only shows where the focus is
        shown_ = true;
        return;
    }
    keepFocusValid();  // an earlier step may have changed the page
    Button* f = focus_.get();
    if (!f) return;
    if (step.intent == Intent::Press) {
        pressedAt_ = centreOnScreen(f->entity());
        pressed_ = true;
        input_.pointerDown(kPointer, pressedAt_);
        return;
    }
    if (Button* next = nearestToward(step.direction, focusable())) setFocus(next);
}

void FocusNavigator::release() {
    if (!pressed_) return;
    pressed_ = false;
    input_.pointerUp(kPointer, pressedAt_);
}

bool FocusNavigator::canFocus(const Button& b) const {
    if (!b.isActiveAndEnabled() || !b.interactable) return false;
    const Entity& e = b.entity();
    if (!e.activeInHierarchy() || !e.getComponent<RectTransform>() || areaOnScreen(e) < 1.f) return false;
    const Vec2 c = centreOnScreen(e);
    const Vec2 screen = SafeArea::referenceSize();
    if (c.x < 0.f || c.y < 0.f || c.x > screen.x || c.y > screen.y) return false;
    // The pointer's own hit test: what a finger on its centre would press.
    return input_.controlAt(c) == &e;
}

std::vector<Button*> FocusNavigator::focusable() const {
    std::vector<Button*> all;
    for (Entity* canvas : canvasesInDrawOrder())
        forEachActiveElement(*canvas, [&](Entity& e) {
            if (Button* b = e.getComponent<Button>()) all.push_back(b);
        });
    std::erase_if(all, [this](const Button* b) { return !canFocus(*b); });
    return all;
}

Button* FocusNavigator::firstChoice(const std::vector<Button*>& buttons) const {
    // The page's own pick, else its largest button (the main action, as a rule); the way back
    // only when there is nothing else.
    Button* best = nullptr;
    float bestArea = -1.f;
    for (Button* b : buttons) {
        if (b->goesBack) continue;
        if (b->focusFirst) return b;
        if (const float area = areaOnScreen(b->entity()); area > bestArea) {
            best = b;
            bestArea = area;
        }
    }
    return best ? best : (buttons.empty() ? nullptr : buttons.front());
}

Button* FocusNavigator::nearestToward(Vec2 direction, const std::vector<Button*>& buttons) const {
    const Button* from = focus_.get();
    if (!from) return nullptr;
    const Vec2 p = centreOnScreen(from->entity());
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
        if (b == from) continue;
        const Vec2 v = centreOnScreen(b->entity()) - p;
        const float along = glm::dot(v, direction);
        if (along < 1.f) continue;
        const float score = along + kSidewaysWeight * std::abs(v.x * direction.y - v.y * direction.x);
        if (score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

void FocusNavigator::keepFocusValid() {
    Button* f = focus_.get();
    if (f && canFocus(*f)) return;
    if (f) covered_.push_back(focus_);
    std::erase_if(covered_, [](const Ref<Button>& b) { return !b; });
    if (covered_.size() > kRemembered) covered_.erase(covered_.begin());
    // Back to the newest one a popup or a page change took the focus from, once it is there.
    for (auto it = covered_.rbegin(); it != covered_.rend(); ++it) {
        if (Button* b = it->get(); b && canFocus(*b)) {
            covered_.erase(std::prev(it.base()), covered_.end());
            setFocus(b);
            return;
        }
    }
    setFocus(firstChoice(focusable()));
}

void FocusNavigator::setFocus(Button* b) {
    if (Button* old = focus_.get(); old && old != b) old->setFocused(false);
    focus_ = b;
}

}  // namespace platform
