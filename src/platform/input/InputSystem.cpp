// Pointer dispatch over the canvases, and the game's actions from desktop keys and gamepads.
#include "platform/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/input/OperationLookup.h"
#include "platform/input/SdlKeys.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

struct Tuning {
    float stickDeadZone = 0.2f;   // of a stick's or trigger's travel, read as no push
    float holdThreshold = 0.3f;   // a push past this holds the axis's action
    float dialGripShare = 0.4f;   // grip radius as a share of the dial's smaller side
    float minGripRadius = 40.f;   // reference pixels; clear of a dial's middle
    float dragStepDegrees = 5.f;  // finger moves in steps no larger than this
    int dragSteps = 8;            // events of a scripted drag
};
constexpr Tuning kTuning;
constexpr int kDialPointer = -1;

// Stretches what lies past the dead zone over the full range, so the value grows from 0 instead of
// jumping at the edge: a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -1 stays -1.
float beyondDeadZone(float v) {
    const float dz = kTuning.stickDeadZone;
    return std::abs(v) > dz ? std::copysign((std::abs(v) - dz) / (1.f - dz), v) : 0.f;
}

// An Image decides alone when there is one: disabled, or with raycastTarget off, it lets the
// pointer through even if the element has a live button or trigger. Without an image, an enabled
// button or trigger is enough.
bool isRaycastTarget(const Entity& e) {
    if (!e.getComponent<RectTransform>()) return false;
    if (const Image* image = e.getComponent<Image>()) return image->isActiveAndEnabled() && image->raycastTarget;
    const Button* b = e.getComponent<Button>();
    const EventTrigger* t = e.getComponent<EventTrigger>();
    return (b && b->isActiveAndEnabled()) || (t && t->isActiveAndEnabled());
}

bool takesInput(const Entity& e) {
    const Button* b = e.getComponent<Button>();
    const EventTrigger* t = e.getComponent<EventTrigger>();
    return (b && b->isActiveAndEnabled()) || (t && t->isActiveAndEnabled());
}

// Takes the point back into the element's own space, so a turned or scaled element is tested
// against its plain rectangle. The determinant is checked first because a flattened placement has
// no inverse. The element must have a RectTransform; isRaycastTarget has made sure of it.
bool hits(const Entity& e, const glm::mat3& m, Vec2 p) {
    if (std::abs(glm::determinant(m)) < 1e-9f) return false;  // scaled to nothing
    const Vec3 local = glm::inverse(m) * Vec3(p, 1.f);
    return e.getComponent<RectTransform>()->referenceRect().contains({local.x, local.y});
}

// Last drawn first: children after their parent, later siblings over earlier ones.
Entity* topmostTarget(Entity& e, Vec2 p, const glm::mat3& parent) {
    if (!e.activeInHierarchy()) return nullptr;
    const glm::mat3 m = elementPlacement(e, parent);
    const auto& children = e.children();
    // Children are tried wherever the point lies, even outside this element's rectangle, so a
    // child that sticks out of its parent can still be hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Entity* hit = topmostTarget(**it, p, m)) return hit;
    if (isRaycastTarget(e) && hits(e, m, p)) return &e;
    return nullptr;
}

// Angles run clockwise from the top, with y upwards: 0 degrees gives centre + (0, radius) and 90
// gives centre + (radius, 0).
Vec2 onRim(Vec2 centre, float radius, float degrees) {
    const float a = glm::radians(degrees);
    return centre + radius * Vec2(std::sin(a), std::cos(a));
}

}  // namespace

InputSystem::InputSystem() : windowSize_(Camera::screenSize()) {}

InputSystem::~InputSystem() {
    // The window may have shut SDL down already, closing the pads with it.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    // Shuts down only what processInput started; a subsystem that was already running is left to
    // whoever started it.
    if (startedPads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputSystem::handle(const SDL_Event& e) { queue_.push_back(e); }

void InputSystem::setBindings(InputBindings bindings) {
    bindings_ = std::move(bindings);
    // Reads the stored copy, since `bindings` has been moved from by now.
    keyMap_ = KeyMap(bindings_.keys, bindings_.rebindable);
    // The old states belong to the old numbering. A bound key that is still down counts as newly
    // pressed at the next update.
    actions_ = {};
}

// An action outside the table reads as idle. That covers the unset `back` action: -1 turns into a
// huge index.
const InputSystem::ActionState& InputSystem::state(InputAction action) const {
    static const ActionState kNone;
    const auto i = std::size_t(action);
    return i < actions_.size() ? actions_[i] : kNone;
}

// Keeps only the address, so a reader has to be removed before it is destroyed. Adding it twice
// still gives it one call a frame.
void InputSystem::addReader(ActionReader& reader) {
    if (std::find(readers_.begin(), readers_.end(), &reader) == readers_.end()) readers_.push_back(&reader);
}

void InputSystem::removeReader(ActionReader& reader) {
    readers_.erase(std::remove(readers_.begin(), readers_.end(), &reader), readers_.end());
}

bool InputSystem::actionsClaimKeys() const {
    return std::any_of(readers_.begin(), readers_.end(), [](const ActionReader* r) { return r->claimsKeys(); });
}

// Works through one frame in a fixed order: last frame's taps end, the queued events change the
// key, pad and pointer state, updateActions reads that state, and the focus moves last, when the
// readers and any taps have already had their effect on the page and on who claims the keys.
void InputSystem::processInput() {
    // In a windowed run, start SDL's gamepad support once: it then reports connected pads.
    if (!padsStarted_ && SDL_WasInit(SDL_INIT_VIDEO)) {
        // Set before the attempt, so a failure is logged once and not tried again every frame.
        padsStarted_ = true;
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
                startedPads_ = true;
            else
                log::warning(std::string("no gamepad support: ") + SDL_GetError());
        }
    }
    // A tap whose down and up arrived within one frame counted as held for that frame; it is
    // let go now.
    for (Key key : tapped_) keysDown_.erase(key);
    tapped_.clear();
    pressedThisFrame_.clear();
    // Taken out of the queue first: an event queued by a handler during delivery waits for the
    // next frame and can't disturb the loop.
    std::vector<SDL_Event> events;
    events.swap(queue_);
    for (const SDL_Event& e : events) deliver(e);
    updateActions();
    focus_.update();
}

void InputSystem::sceneLoaded() {
    capture_ = {};  // the page that asked for a key is gone
    focus_.sceneLoaded();
    // The old scene's controls are gone.
    for (auto it = pointers_.begin(); it != pointers_.end();)
        it = it->second.element || it->second.trigger ? std::next(it) : pointers_.erase(it);
    // The dial's grip and the operations' virtual fingers depend on entries in pointers_. Left
    // behind without one, the dial would still count as held, and gripDial would report success
    // without pressing anything.
    if (!pointers_.count(kDialPointer)) dial_ = Dial{};
    for (auto it = virtualPointers_.begin(); it != virtualPointers_.end();)
        it = pointers_.count(it->second) ? std::next(it) : virtualPointers_.erase(it);
}

// ---- events ---------------------------------------------------------------------------------

Vec2 InputSystem::toReference(Vec2 windowPixel) const { return windowToReference(windowPixel, windowSize_); }

// Gives an SDL finger a pointer number on its first event and returns the same one until deliver
// forgets the finger on its lift. The next touch gets a new number even if SDL uses the finger id
// again.
int InputSystem::touchPointer(long long fingerId) {
    auto [it, added] = fingers_.try_emplace(fingerId, nextFingerId_);
    if (added) ++nextFingerId_;
    return it->second;
}

void InputSystem::openController(int joystickIndex) {
    if (!SDL_IsGameController(joystickIndex)) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(joystickIndex)) {
        controllers_.push_back(c);
        log::info(std::string("gamepad connected: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
    }
}

// SDL's added event carries a device index but its removed event an instance id, so the pad has to
// be looked up here by asking each open one for its instance id.
void InputSystem::closeController(int instanceId) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        auto* c = static_cast<SDL_GameController*>(*it);
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != instanceId) continue;
        SDL_GameControllerClose(c);
        controllers_.erase(it);
        break;
    }
    clearPad();  // whatever the unplugged pad held is let go
}

// Buttons and axes are kept once for all pads together, so this lets go of everything held on any
// of them. A control counts again from its next event.
void InputSystem::clearPad() {
    padButtonsDown_.clear();
    padAxes_ = {};
}

void InputSystem::deliver(const SDL_Event& e) {
    // Comes before the switch because the navigator needs events the switch drops, such as key
    // repeats, which move the focus on. It only notes them here and acts in its update.
    focus_.handle(e);
    // Reads the size again at a press or touch, so the point is converted with the window's
    // present size even if no size event has come. An empty size is ignored and the last usable
    // one kept.
    auto refreshWindow = [&](Uint32 windowId) {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int width = 0, height = 0;
            SDL_GetWindowSize(w, &width, &height);
            if (width > 0 && height > 0) windowSize_ = {float(width), float(height)};
        }
    };
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                windowSize_ = {float(e.window.data1), float(e.window.data2)};
            // Key-ups (and, by default, pad events) go elsewhere now: what is held at the switch
            // must not stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                keysDown_.clear();
                clearPad();
                // A player who switched away is not playing: a running level pauses, as its pause
                // button would, and waits for them.
                tapFirstOf(bindings_.focusLostOperations);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events, and skipping those keeps one finger from
            // pressing twice. The finger cases below skip the reverse, touches made from the
            // mouse.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            refreshWindow(e.button.windowID);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                pointerDown(kMousePointer, toReference({float(e.button.x), float(e.button.y)}));
            else
                pointerUp(kMousePointer, toReference({float(e.button.x), float(e.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !pointers_.count(kMousePointer)) break;
            pointerMove(kMousePointer, toReference({float(e.motion.x), float(e.motion.y)}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            refreshWindow(e.tfinger.windowID);
            // SDL gives a finger's place as a share of the window, so it is scaled to pixels
            // first: x = 0.5 in a window 800 wide is pixel 400.
            const Vec2 p = toReference(Vec2(e.tfinger.x, e.tfinger.y) * windowSize_);
            const int id = touchPointer(e.tfinger.fingerId);
            touchSeen_ = true;
            if (e.type == SDL_FINGERDOWN)
                pointerDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                pointerMove(id, p);
            else {
                pointerUp(id, p);
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (capture_) {
                // Swapped out before the call, so the callback may ask for a further key without
                // its request being wiped afterwards. The captured key is not added to keysDown_
                // and so works no action.
                std::function<void(Key)> take;
                take.swap(capture_);
                take(keyFromSdl(e.key.keysym.scancode));
                break;
            }
            keysDown_.insert(keyFromSdl(e.key.keysym.scancode));
            pressedThisFrame_.insert(keyFromSdl(e.key.keysym.scancode));
            break;
        case SDL_KEYUP: {
            const Key key = keyFromSdl(e.key.keysym.scancode);
            // Erasing a key that went down in this same batch would hide the press from
            // updateActions, which runs only after all events are delivered.
            if (pressedThisFrame_.count(key))
                tapped_.insert(key);
            else
                keysDown_.erase(key);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            padButtonsDown_.insert(PadButton(e.cbutton.button));
            break;
        case SDL_CONTROLLERBUTTONUP:
            padButtonsDown_.erase(PadButton(e.cbutton.button));
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The lowest SDL value, -32768, divides to slightly less than -1, hence the clamp.
            // Axes beyond the table are ignored.
            if (e.caxis.axis < padAxes_.size())
                padAxes_[e.caxis.axis] = std::clamp(float(e.caxis.value) / 32767.f, -1.f, 1.f);
            break;
        default:
            break;
    }
}

// ---- pointers -------------------------------------------------------------------------------

Entity* InputSystem::targetAt(Vec2 p) const {
    ++hitTests_;
    const std::vector<Entity*> canvases = canvasesInDrawOrder();
    // Goes from the canvas drawn last to the first and stops at the first hit, so an upper canvas
    // shields the ones below it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Entity* hit = topmostTarget(**it, p, glm::mat3(1.f))) return hit;
    return nullptr;
}

Entity* InputSystem::controlAt(Vec2 p) const {
    // The press belongs to the nearest element up the tree that takes input; a target with none
    // (a panel) still swallows it, so nothing beneath reacts.
    for (Entity* e = targetAt(p); e; e = e->parent())
        if (takesInput(*e)) return e;
    return nullptr;
}

// Puts a pointer down on an element the caller has already chosen. An id that is still down is
// lifted first where it was, so its trigger gets its PointerUp. A press on nothing is recorded
// too, with empty references.
void InputSystem::press(int id, Entity* element, Vec2 position) {
    if (pointers_.count(id)) pointerUp(id, pointers_[id].position);
    Held h;
    h.position = position;
    if (element) {
        h.element = Ref<Entity>(element);
        h.trigger = Ref<EventTrigger>(element->getComponent<EventTrigger>());
        h.button = Ref<Button>(element->getComponent<Button>());
    }
    // Stored before the button and trigger are told, so a handler that asks for this pointer or
    // lifts it finds it. The calls below use the local copy, which stays valid if the entry goes.
    pointers_[id] = h;
    if (h.button && h.button->interactable) h.button->setPressed(true);
    if (h.trigger) h.trigger->fire(EventTrigger::Type::PointerDown, {id, position, Vec2(0.f)});
}

void InputSystem::pointerDown(int id, Vec2 position) { press(id, controlAt(position), position); }

// Drag goes to the trigger that was pressed, even after the finger has left it, with the distance
// since the pointer's last event. A pointer that isn't down has no entry and is ignored.
void InputSystem::pointerMove(int id, Vec2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Held& h = it->second;
    const Vec2 delta = position - h.position;
    h.position = position;
    // The pressed look follows the finger on and off the button; the press itself stays.
    if (h.button && h.button->interactable) h.button->setPressed(controlAt(position) == h.element.get());
    if (h.trigger) h.trigger->fire(EventTrigger::Type::Drag, {id, position, delta});
}

void InputSystem::pointerUp(int id, Vec2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any handler runs, because handlers may press, lift or change scene
    // and so alter pointers_. A nested lift of the same id then finds nothing and returns.
    const Held h = it->second;
    pointers_.erase(it);
    const Vec2 delta = position - h.position;
    if (h.button) h.button->setPressed(false);
    if (h.trigger) h.trigger->fire(EventTrigger::Type::PointerUp, {id, position, delta});
    // A click needs the lift to land on the element that was pressed. This is tested after
    // PointerUp has fired, so a control that its handler hid or covered gets no click.
    if (!h.element || controlAt(position) != h.element.get()) return;
    if (h.trigger) h.trigger->fire(EventTrigger::Type::PointerClick, {id, position, delta});
    if (h.button) h.button->click();
}

Entity* InputSystem::heldBy(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : it->second.element.get();
}

// ---- operations -----------------------------------------------------------------------------

// The control a virtual finger presses for an operation: its event trigger, else its button.
Entity* InputSystem::controlFor(const std::string& operation) const {
    ++operationLookups_;
    if (EventTrigger* t = activeTriggerFor(operation)) return &t->entity();
    if (Button* b = activeButtonFor(operation)) return &b->entity();
    return nullptr;
}

// Tests the control's centre with the hit test real pointers use, so a script can't press what a
// popup covers. `element` is null for NoControl but is set for Covered.
InputSystem::Reach InputSystem::reach(const std::string& operation, Entity*& element) const {
    element = controlFor(operation);
    if (!element) return Reach::NoControl;
    return controlAt(centreOnScreen(*element)) == element ? Reach::Done : Reach::Covered;
}

// Uses targetAt and not controlAt, so a plain panel that takes no input is also reported as the
// thing in the way.
Entity* InputSystem::targetOver(const std::string& operation) const {
    const Entity* element = controlFor(operation);
    return element ? targetAt(centreOnScreen(*element)) : nullptr;
}

// The finger stays down under the operation's name until releaseOperation. Pressing the same
// operation again reuses its id, and press then lifts the earlier one first. Virtual ids count
// downwards, while touch ids count upwards.
InputSystem::Reach InputSystem::pressOperation(const std::string& operation) {
    Entity* element = nullptr;
    if (const Reach r = reach(operation, element); r != Reach::Done) return r;
    auto [it, added] = virtualPointers_.try_emplace(operation, nextVirtualId_);
    if (added) --nextVirtualId_;
    press(it->second, element, centreOnScreen(*element));
    return Reach::Done;
}

InputSystem::Reach InputSystem::clickOperation(const std::string& operation) {
    Entity* element = nullptr;
    if (const Reach r = reach(operation, element); r != Reach::Done) return r;
    tap(*element);
    return Reach::Done;
}

// Presses without a reach test, since clickOperation and back have made one before calling. The
// lift still tests the point, so a PointerDown handler that covers the control prevents the click.
void InputSystem::tap(Entity& element) {
    const int id = nextVirtualId_--;
    const Vec2 at = centreOnScreen(element);
    press(id, &element, at);
    pointerUp(id, at);
}

bool InputSystem::releaseOperation(const std::string& operation) {
    auto it = virtualPointers_.find(operation);
    if (it == virtualPointers_.end()) {
        // Named by its release operation ("AccReleased"), or never pressed here: let go of the
        // virtual finger on that control, or run its pointer-up as a lifted finger would.
        ++operationLookups_;
        EventTrigger* trigger = activeTriggerFor(operation);
        if (!trigger) return false;
        for (it = virtualPointers_.begin(); it != virtualPointers_.end(); ++it)
            if (heldBy(it->second) == &trigger->entity()) break;
        if (it == virtualPointers_.end()) {
            trigger->fire(EventTrigger::Type::PointerUp,
                          {nextVirtualId_, centreOnScreen(trigger->entity()), Vec2(0.f)});
            return true;
        }
    }
    const int id = it->second;
    // Forgotten before the lift, so a handler that presses this operation again from within
    // pointerUp keeps its new entry. The id was copied above because the iterator ends here.
    virtualPointers_.erase(it);
    const auto held = pointers_.find(id);
    if (held == pointers_.end()) return false;
    pointerUp(id, held->second.position);
    return true;
}

InputSystem::Reach InputSystem::dragOperation(const std::string& operation, Vec2 by) {
    Entity* element = nullptr;
    if (const Reach r = reach(operation, element); r != Reach::Done) return r;
    const int id = nextVirtualId_--;
    const Vec2 start = centreOnScreen(*element);
    press(id, element, start);
    // Each point is worked out from the start, so rounding doesn't add up: `by` = (80, 0) in 8
    // steps moves the pointer to 10, 20 and so on up to 80 right of the centre.
    for (int i = 1; i <= kTuning.dragSteps; ++i) pointerMove(id, start + by * (float(i) / float(kTuning.dragSteps)));
    pointerUp(id, start + by);
    return Reach::Done;
}

InputSystem::Reach InputSystem::gripDial() {
    if (dial_.held) return Reach::Done;
    ++operationLookups_;
    EventTrigger* trigger = activeTriggerFor(bindings_.dialOperation);
    if (!trigger) return Reach::NoControl;
    Entity& element = trigger->entity();
    const Vec2 centre = centreOnScreen(element);
    const RectTransform* rt = element.getComponent<RectTransform>();
    const Vec2 size = rt ? rt->referenceRect().size() : Vec2(0.f);
    // A dial of 300 by 200 is gripped at 0.4 * 200 = 80 from its centre; for one of 60 by 60 the
    // share gives 24, which is raised to 40.
    const float radius = std::max(kTuning.minGripRadius, kTuning.dialGripShare * std::min(size.x, size.y));
    const Vec2 grip = onRim(centre, radius, 0.f);
    // The point on the rim where the finger will land is what must be free here, not the centre
    // that reach tests.
    if (controlAt(grip) != &element) return Reach::Covered;
    dial_ = Dial{};
    dial_.held = true;
    dial_.centre = centre;
    dial_.radius = radius;
    press(kDialPointer, &element, grip);
    return Reach::Done;
}

// In steps small enough that a dial following the shorter way between two directions turns the
// whole way.
void InputSystem::moveDialTo(float target) {
    const float from = dial_.angle, span = target - from;
    if (span == 0.f) return;
    // A turn of 12 degrees takes ceil(12 / 5) = 3 steps of 4. The last step uses the target
    // itself, so no rounding is left in the angle. Angles aren't wrapped: 400 degrees is 80 steps,
    // more than a full turn.
    const int steps = std::max(1, int(std::ceil(std::abs(span) / kTuning.dragStepDegrees)));
    for (int i = 1; i <= steps; ++i) {
        dial_.angle = i == steps ? target : from + span * float(i) / float(steps);
        pointerMove(kDialPointer, onRim(dial_.centre, dial_.radius, dial_.angle));
    }
}

// Turns relative to the present angle and leaves the dial gripped, so turns add up over several
// calls until releaseDial.
InputSystem::Reach InputSystem::turnDial(float degrees) {
    if (const Reach r = gripDial(); r != Reach::Done) return r;
    moveDialTo(dial_.angle + degrees);
    return Reach::Done;
}

bool InputSystem::releaseDial() {
    if (!dial_.held) return false;
    // Cleared before the lift, so that a PointerUp handler which grips the dial again doesn't have
    // its new grip wiped.
    dial_ = Dial{};
    const auto it = pointers_.find(kDialPointer);
    if (it != pointers_.end()) pointerUp(kDialPointer, it->second.position);
    return true;
}

// ---- keys and gamepad -----------------------------------------------------------------------

void InputSystem::rumble(float strength, float seconds) {
    // Kept even when no pad is connected. Both motors get the same level: 0.5 becomes 32767 of
    // 65535, and 0.25 seconds becomes 250 ms. A negative time counts as 0.
    lastRumble_ = std::clamp(strength, 0.f, 1.f);
    const auto level = Uint16(lastRumble_ * 65535.f);
    const auto ms = Uint32(std::max(0.f, seconds) * 1000.f);
    for (void* c : controllers_) SDL_GameControllerRumble(static_cast<SDL_GameController*>(c), level, level, ms);
}

// Counts only operations that have an active button, though clickOperation alone would accept a
// bare trigger. One that can't be pressed gives way to the next in the list.
bool InputSystem::tapFirstOf(const std::vector<std::string>& operations) {
    // A tap like any virtual finger's.
    for (const std::string& op : operations)
        if (const Button* b = activeButtonFor(op); b && b->interactable && clickOperation(op) == Reach::Done)
            return true;
    return false;
}

void InputSystem::back() {
    if (tapFirstOf(bindings_.backOperations)) return;
    // Else the page's back button, the topmost one a finger could tap.
    const std::vector<Entity*> canvases = canvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Entity* found = nullptr;
        // The walk isn't cut short: each match replaces the one before, so the last one visited is
        // tapped.
        forEachActiveElement(**it, [&](Entity& e) {
            const Button* b = e.getComponent<Button>();
            if (b && b->goesBack && b->interactable && b->isActiveAndEnabled() && controlAt(centreOnScreen(e)) == &e)
                found = &e;
        });
        // Tapped after the walk has ended, since a click may change the very elements being
        // walked.
        if (found) {
            tap(*found);
            return;
        }
    }
}

void InputSystem::updateActions() {
    // The bindings' action numbers index these arrays without a check, so each must lie between 0
    // and kMaxActions - 1.
    std::array<bool, InputBindings::kMaxActions> held{};
    keyMap_.actionsOf(keysDown_, held.data());
    for (const InputBindings::PadButton& b : bindings_.padButtons)
        if (padButtonsDown_.count(b.button)) held[std::size_t(b.action)] = true;
    std::array<float, InputBindings::kMaxActions> axis{};
    for (const InputBindings::PadAxis& a : bindings_.padAxes) {
        const float v = padAxes_[std::size_t(a.axis)];
        // Holding is judged on the raw push in either direction, the axis value on what lies past
        // the dead zone: 0.25 reads as 0.0625 without holding the action, while 0.35 reads as
        // 0.1875 and holds it.
        if (std::abs(v) > kTuning.holdThreshold) held[std::size_t(a.action)] = true;
        axis[std::size_t(a.action)] = beyondDeadZone(v);
    }
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Has to come before the next line overwrites last frame's `held`: an action held for
        // three frames is pressed only in the first.
        actions_[i].pressed = held[i] && !actions_[i].held;
        actions_[i].held = held[i];
        actions_[i].axis = axis[i];
    }
    // Readers run once the whole table is up to date and before back and the taps, whose clicks
    // may change the page. A reader must not add or remove readers from here, as that would
    // invalidate this loop.
    for (ActionReader* r : readers_) r->readActions(*this);
    if (pressed(bindings_.back)) back();
    for (const InputBindings::Tap& t : bindings_.taps)
        if (pressed(t.action)) clickOperation(t.operation);
}

}  // namespace platform
