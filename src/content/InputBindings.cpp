#include "content/InputBindings.h"

#include "platform/ads/HouseAdScreens.h"

namespace content {

platform::InputBindings inputBindings() {
    namespace Action = action;
    using Ads = platform::ads::HouseAdScreens;
    return {
        .actions = {"accelerate", "reverse", "brake", "steer left", "steer right", "back", "camera", "steer"},
        // The arrows, Esc and C stay where they are; the letters and Space are the player's to move.
        .keys = {{SDL_SCANCODE_UP, Action::Accelerate},
                 {SDL_SCANCODE_DOWN, Action::Reverse},
                 {SDL_SCANCODE_LEFT, Action::SteerLeft},
                 {SDL_SCANCODE_RIGHT, Action::SteerRight},
                 {SDL_SCANCODE_ESCAPE, Action::Back},
                 {SDL_SCANCODE_C, Action::Camera}},
        // The settings keys of the driving keys, all here: settings.json knows them by these names.
        .rebindable = {{Action::Accelerate, "keyAccelerate", SDL_SCANCODE_W, "ACCELERATE"},
                       {Action::Reverse, "keyReverse", SDL_SCANCODE_S, "REVERSE"},
                       {Action::Brake, "keyBrake", SDL_SCANCODE_SPACE, "HANDBRAKE"},
                       {Action::SteerLeft, "keySteerLeft", SDL_SCANCODE_A, "STEER LEFT"},
                       {Action::SteerRight, "keySteerRight", SDL_SCANCODE_D, "STEER RIGHT"}},
        .padButtons = {{SDL_CONTROLLER_BUTTON_A, Action::Accelerate},
                       {SDL_CONTROLLER_BUTTON_X, Action::Reverse},
                       {SDL_CONTROLLER_BUTTON_B, Action::Brake},
                       {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Action::Brake},
                       {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Action::SteerLeft},
                       {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Action::SteerRight},
                       {SDL_CONTROLLER_BUTTON_START, Action::Back},
                       {SDL_CONTROLLER_BUTTON_Y, Action::Camera}},
        // The triggers are pedals, the left stick steers.
        .padAxes = {{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Action::Accelerate},
                    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, Action::Reverse},
                    {SDL_CONTROLLER_AXIS_LEFTX, Action::Steer}},
        .taps = {{Action::Camera, "clickCamera"}},
        // Esc is the phone's back key: it closes a full-screen ad, resumes a paused game, or
        // pauses a running one, whichever is on top.
        .back = Action::Back,
        .backOperations = {Ads::kCloseInterstitial, Ads::kCloseVideo, "onPlay", "onPause"},
        // The level's pause button, when it shows and nothing covers it.
        .focusLostOperations = {"onPause"},
        .dialOperation = "PressEvent",
    };
}

}  // namespace content
