#include "content/InputBindings.h"

#include "platform/ads/HouseAdScreens.h"

namespace content {

platform::InputBindings inputBindings() {
    namespace Action = action;
    using Ads = platform::ads::HouseAdScreens;
    using platform::Key;
    using Pad = platform::PadButton;
    using Axis = platform::PadAxis;
    return {
        .actions = {"accelerate", "reverse", "brake", "steer left", "steer right", "back", "camera", "steer"},
        // The arrows, Esc and C stay where they are; the letters and Space are the player's to move.
        .keys = {{Key::Up, Action::Accelerate},
                 {Key::Down, Action::Reverse},
                 {Key::Left, Action::SteerLeft},
                 {Key::Right, Action::SteerRight},
                 {Key::Escape, Action::Back},
                 {Key::C, Action::Camera}},
        // The settings keys of the driving keys, all here: settings.json knows them by these names.
        .rebindable = {{Action::Accelerate, "keyAccelerate", Key::W, "ACCELERATE"},
                       {Action::Reverse, "keyReverse", Key::S, "REVERSE"},
                       {Action::Brake, "keyBrake", Key::Space, "HANDBRAKE"},
                       {Action::SteerLeft, "keySteerLeft", Key::A, "STEER LEFT"},
                       {Action::SteerRight, "keySteerRight", Key::D, "STEER RIGHT"}},
        .padButtons = {{Pad::A, Action::Accelerate},
                       {Pad::X, Action::Reverse},
                       {Pad::B, Action::Brake},
                       {Pad::RightShoulder, Action::Brake},
                       {Pad::DpadLeft, Action::SteerLeft},
                       {Pad::DpadRight, Action::SteerRight},
                       {Pad::Start, Action::Back},
                       {Pad::Y, Action::Camera}},
        // The triggers are pedals, the left stick steers.
        .padAxes = {{Axis::TriggerRight, Action::Accelerate},
                    {Axis::TriggerLeft, Action::Reverse},
                    {Axis::LeftX, Action::Steer}},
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
