
// Keys and gamepad on a page of buttons, through the real input system: the focus starts on the
// page's main button, steps to the nearest button each way, skips what a finger could not press
// (hidden, disabled, off screen, under a popup), presses as a finger does, goes back with Esc or
// B, and stays out of the way while the driving controls can be reached.
#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneQueries.h"
#include "support/SdlEvents.h"
#include "support/TestSupport.h"

namespace {

// A key as the keyboard reports it: its letter and its place (the US layout's, as SDL's own
// default map has them).
SDL_Keysym keysym(SDL_Keycode k) {
    SDL_Keysym sym{};
    sym.sym = k;
    switch (k) {
        case SDLK_UP:
            sym.scancode = SDL_SCANCODE_UP;
            break;
        case SDLK_DOWN:
            sym.scancode = SDL_SCANCODE_DOWN;
            break;
        case SDLK_LEFT:
            sym.scancode = SDL_SCANCODE_LEFT;
            break;
        case SDLK_RIGHT:
            sym.scancode = SDL_SCANCODE_RIGHT;
            break;
        case SDLK_RETURN:
            sym.scancode = SDL_SCANCODE_RETURN;
            break;
        case SDLK_SPACE:
            sym.scancode = SDL_SCANCODE_SPACE;
            break;
        case SDLK_ESCAPE:
            sym.scancode = SDL_SCANCODE_ESCAPE;
            break;
        default:
            break;
    }
    return sym;
}

using platform::Button;
using platform::Entity;
using platform::FocusNavigator;
using platform::InputSystem;
using platform::Vec2;

// The game's driving, reduced to what the focus cares about: it has the keys while its pedal
// shows and no pause page covers it, and the accelerator's way down drives.
class PedalReader : public platform::ActionReader {
public:
    explicit PedalReader(std::vector<std::string>& clicks) : clicks_(clicks) {}
    void readActions(const InputSystem& input) override {
        if (claimsKeys() && input.pressed(content::action::Accelerate)) clicks_.push_back("accelerate");
    }
    bool claimsKeys() const override {
        const Entity* pedal = testing_support::entityNamed("Accelerator");
        const Entity* pause = testing_support::entityNamed("PausePanel");
        return pedal && pedal->activeInHierarchy() && !(pause && pause->activeInHierarchy());
    }

private:
    std::vector<std::string>& clicks_;
};

class FocusNavigatorTest : public testing_support::EngineFixture {
protected:
    InputSystem& input = engine.addSystem<InputSystem>();
    std::vector<std::string> clicks;
    PedalReader driving{clicks};
    Entity* popup = nullptr;
    Entity* hud = nullptr;

    FocusNavigatorTest() {
        input.setBindings(content::inputBindings());
        input.addReader(driving);
    }
    ~FocusNavigatorTest() override { input.removeReader(driving); }

    Entity& element(platform::Scene& s, const std::string& name, Entity* parent, Vec2 centre, Vec2 size) {
        Entity& e = s.createEntity(name, parent);
        auto& rt = e.addComponent<platform::RectTransform>();
        rt.anchoredPosition = centre - Vec2(640.f, 360.f);
        rt.sizeDelta = size;
        e.addComponent<platform::Image>();
        return e;
    }
    Button& button(platform::Scene& s, const std::string& name, Entity* parent, Vec2 centre,
                   Vec2 size = {120.f, 80.f}) {
        auto& b = element(s, name, parent, centre, size).addComponent<Button>();
        b.addListener(name, [this, name] { clicks.push_back(name); });
        return b;
    }

    // A menu page: a 3x2 grid with a large middle button, a back button top left, and buttons a
    // finger could not press (hidden, disabled, off screen); a popup with its own button that
    // covers the grid when shown; a driving HUD with a pedal under a pause panel, off at first.
    void loadPage() {
        loadScene("Page", [this](platform::Scene& s) {
            Entity& canvas = s.createEntity("Canvas");
            canvas.addComponent<platform::Canvas>();
            auto& rt = canvas.addComponent<platform::RectTransform>();
            rt.anchorMin = {0.f, 0.f};
            rt.anchorMax = {1.f, 1.f};
            rt.sizeDelta = {0.f, 0.f};
            button(s, "TopLeft", &canvas, {340.f, 460.f});
            button(s, "TopMiddle", &canvas, {640.f, 460.f}, {300.f, 120.f});
            button(s, "TopRight", &canvas, {940.f, 460.f});
            button(s, "BottomLeft", &canvas, {340.f, 260.f});
            button(s, "BottomMiddle", &canvas, {640.f, 260.f});
            button(s, "BottomRight", &canvas, {940.f, 260.f});
            button(s, "Back", &canvas, {90.f, 630.f}).goesBack = true;
            button(s, "Hidden", &canvas, {640.f, 360.f}).entity().setActive(false);
            button(s, "Disabled", &canvas, {1140.f, 460.f}).interactable = false;
            button(s, "OffScreen", &canvas, {1500.f, 260.f});
            popup = &element(s, "Popup", &canvas, {640.f, 360.f}, {1280.f, 720.f});
            button(s, "PopupOk", popup, {640.f, 200.f});
            popup->setActive(false);

            hud = &s.createEntity("Hud");
            hud->addComponent<platform::Canvas>().sortOrder = 1;
            auto& pedal =
                element(s, "Accelerator", hud, {1150.f, 150.f}, {120.f, 160.f}).addComponent<platform::EventTrigger>();
            pedal.add(platform::EventTrigger::Type::PointerDown, "AccClicked",
                      [this](const platform::PointerEvent&) { clicks.push_back("AccClicked"); });
            Entity& pause = element(s, "PausePanel", hud, {640.f, 360.f}, {1280.f, 720.f});
            button(s, "Resume", &pause, {640.f, 360.f}, {300.f, 100.f});
            pause.setActive(false);
            hud->setActive(false);
        });
        runFrames(1);
    }
    void send(const SDL_Event& e) { input.handle(e); }
    // Down and up within a frame, then the frame.
    void tap(SDL_Keysym k) {
        SDL_Event e{};
        e.key.keysym = k;
        e.type = SDL_KEYDOWN;
        send(e);
        e.type = SDL_KEYUP;
        send(e);
        runFrames(1);
    }
    void key(SDL_Keycode k) { tap(keysym(k)); }
    void pad(SDL_GameControllerButton b, bool down) { send(testing_support::padButtonEvent(b, down)); }
    void stick(SDL_GameControllerAxis axis, float value) { send(testing_support::padAxisEvent(axis, value)); }
    std::string focused() const {
        const Button* b = input.focus().focused();
        return b && b->focused() ? b->entity().name() : "";
    }
    // Every button that draws a ring: never more than one.
    int rings() {
        int n = 0;
        engine.scenes().forEachEntity([&](Entity& e) {
            if (const Button* b = e.getComponent<Button>(); b && b->focused()) ++n;
        });
        return n;
    }
};

TEST_F(FocusNavigatorTest, ArrowsStepToTheNearestButtonThatWayFromThePagesMainButton) {
    loadPage();
    EXPECT_EQ(focused(), "TopMiddle") << "the largest button, not the back button";
    struct Case {
        SDL_Keycode key;
        const char* lands;
    };
    const Case walk[] = {
        {SDLK_DOWN, "BottomMiddle"}, {SDLK_RIGHT, "BottomRight"}, {SDLK_RIGHT, "BottomRight"},  // off screen: skipped
        {SDLK_UP, "TopRight"},       {SDLK_RIGHT, "TopRight"},                                  // disabled: skipped
        {SDLK_LEFT, "TopMiddle"},    {SDLK_LEFT, "TopLeft"},      {SDLK_UP, "Back"},
        {SDLK_DOWN, "TopLeft"},      {SDLK_DOWN, "BottomLeft"},   {SDLK_DOWN, "BottomLeft"},  // no wrap round
    };
    for (const Case& c : walk) {
        key(c.key);
        EXPECT_EQ(focused(), c.lands) << SDL_GetKeyName(c.key);
        EXPECT_EQ(rings(), 1);
    }
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(FocusNavigatorTest, EnterSpaceAndPadAPressTheFocusedButtonAsAFingerWould) {
    loadPage();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym = keysym(SDLK_RETURN);
    send(e);
    runFrames(1);
    EXPECT_TRUE(input.focus().focused()->pressed()) << "held down while the key is";
    EXPECT_TRUE(clicks.empty()) << "a button clicks when let go";
    e.type = SDL_KEYUP;
    send(e);
    runFrames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"TopMiddle"});
    key(SDLK_DOWN);
    key(SDLK_SPACE);
    pad(SDL_CONTROLLER_BUTTON_A, true);
    pad(SDL_CONTROLLER_BUTTON_A, false);
    runFrames(1);
    // A key named by its position only (a layout-independent binding) works the same.
    SDL_Keysym byPlace{};
    byPlace.scancode = SDL_SCANCODE_RETURN;
    tap(byPlace);
    EXPECT_EQ(clicks, (std::vector<std::string>{"TopMiddle", "BottomMiddle", "BottomMiddle", "BottomMiddle"}));
}

TEST_F(FocusNavigatorTest, APopupTakesTheFocusAndGivesItBackWhenItCloses) {
    loadPage();
    key(SDLK_LEFT);
    ASSERT_EQ(focused(), "TopLeft");
    popup->setActive(true);
    runFrames(1);
    EXPECT_EQ(focused(), "PopupOk");
    for (SDL_Keycode k : {SDLK_UP, SDLK_LEFT, SDLK_RIGHT}) {
        key(k);
        EXPECT_EQ(focused(), "PopupOk") << "nothing under the popup can take the focus";
    }
    key(SDLK_RETURN);
    EXPECT_EQ(clicks, std::vector<std::string>{"PopupOk"});
    popup->setActive(false);
    runFrames(1);
    EXPECT_EQ(focused(), "TopLeft");
    EXPECT_EQ(rings(), 1);
}

TEST_F(FocusNavigatorTest, EscAndPadBPressTheBackButtonOnTop) {
    loadPage();
    key(SDLK_ESCAPE);
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
    pad(SDL_CONTROLLER_BUTTON_B, true);
    pad(SDL_CONTROLLER_BUTTON_B, false);
    runFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Back"}));
    popup->setActive(true);
    runFrames(1);
    key(SDLK_ESCAPE);
    EXPECT_EQ(clicks.size(), 2u) << "a back button under a popup is not pressed";
}

TEST_F(FocusNavigatorTest, WhileTheGameClaimsTheKeysTheyDriveAndNoRingShows) {
    loadPage();
    hud->setActive(true);
    runFrames(1);
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(rings(), 0);
    key(SDLK_RETURN);
    EXPECT_TRUE(clicks.empty()) << "Enter presses nothing while driving";
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym = keysym(SDLK_UP);
    send(e);
    runFrames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"accelerate"}) << "the arrow drives";
    e.type = SDL_KEYUP;
    send(e);
    runFrames(1);
    // A pause page over the pedal: the keys move the focus on it.
    testing_support::entityNamed("PausePanel")->setActive(true);
    runSeconds(FocusNavigator::kLookEvery + 0.02);
    EXPECT_EQ(focused(), "Resume") << "shown within a moment";
    key(SDLK_RETURN);
    EXPECT_EQ(clicks.back(), "Resume");
}

TEST_F(FocusNavigatorTest, AMousePressHidesTheRingUntilTheNextKeyShowsIt) {
    loadPage();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 10;
    send(e);
    e.type = SDL_MOUSEBUTTONUP;
    send(e);
    runFrames(1);
    EXPECT_EQ(rings(), 0);
    key(SDLK_RETURN);
    EXPECT_TRUE(clicks.empty()) << "the first key only shows where the focus is";
    EXPECT_EQ(focused(), "TopMiddle");
    key(SDLK_RIGHT);
    EXPECT_EQ(focused(), "TopRight");
}

TEST_F(FocusNavigatorTest, TheDpadAndTheStickStepAndRepeatWhileHeld) {
    loadPage();
    pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    runFrames(1);
    EXPECT_EQ(focused(), "TopLeft");
    pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    runSeconds(0.3);
    EXPECT_EQ(focused(), "TopMiddle") << "one step until the repeat starts";
    runSeconds(0.25);
    EXPECT_EQ(focused(), "TopRight") << "held, it steps on";
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    runFrames(1);
    stick(SDL_CONTROLLER_AXIS_LEFTY, 0.9f);  // pushed down
    runFrames(1);
    EXPECT_EQ(focused(), "BottomRight");
    stick(SDL_CONTROLLER_AXIS_LEFTY, 0.f);
    stick(SDL_CONTROLLER_AXIS_LEFTX, -0.3f);  // inside the dead zone
    runSeconds(1.0);
    EXPECT_EQ(focused(), "BottomRight");
    stick(SDL_CONTROLLER_AXIS_LEFTX, -1.f);
    runSeconds(0.5);
    EXPECT_EQ(focused(), "BottomLeft");
}

}  // namespace
