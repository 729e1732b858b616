#include "content/InputBindings.h"

#include "platform/ads/HouseAdScreens.h"

namespace content {

platform::InputBindings inputBindings() {
    using Action = platform::InputAction;
    using Ads = platform::ads::HouseAdScreens;
    return {
        .keys = {{SDLK_w, Action::Accelerate},
                 {SDLK_UP, Action::Accelerate},
                 {SDLK_s, Action::Reverse},
                 {SDLK_DOWN, Action::Reverse},
                 {SDLK_SPACE, Action::Brake},
                 {SDLK_a, Action::SteerLeft},
                 {SDLK_LEFT, Action::SteerLeft},
                 {SDLK_d, Action::SteerRight},
                 {SDLK_RIGHT, Action::SteerRight},
                 {SDLK_ESCAPE, Action::Back},
                 {SDLK_c, Action::Camera}},
        .padButtons = {{SDL_CONTROLLER_BUTTON_A, Action::Accelerate},
                       {SDL_CONTROLLER_BUTTON_X, Action::Reverse},
                       {SDL_CONTROLLER_BUTTON_B, Action::Brake},
                       {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Action::Brake},
                       {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Action::SteerLeft},
                       {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Action::SteerRight},
                       {SDL_CONTROLLER_BUTTON_START, Action::Back},
                       {SDL_CONTROLLER_BUTTON_Y, Action::Camera}},
        // The pedals, by the operation their press is bound to.
        .pedals = {{Action::Accelerate, "AccClicked"},
                   {Action::Reverse, "RevClicked"},
                   {Action::Brake, "BrakeClicked"}},
        .taps = {{Action::Camera, "clickCamera"}},
        // Esc is the phone's back key: it closes a full-screen ad, resumes a paused game, or
        // pauses a running one, whichever is on top.
        .backOperations = {Ads::kCloseInterstitial, Ads::kCloseVideo, "onPlay", "onPause"},
        .wheelOperation = "PressEvent",
    };
}

}  // namespace content
