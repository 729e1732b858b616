// The player's camera views over the chase camera: the chase view behind and above the car, and
// a high view looking steeply down from a fixed height. Both follow the car's heading alone (the
// pointer arrow shows the way to the marker) and keep looking forward while the car reverses,
// so the screen's left is always the car's left. The choice is a player setting ("cameraView"),
// not progress.
#pragma once

#include <string>

#include "content/SettingKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SmoothFollow;

class CameraViews : public platform::Component {
public:
    enum class View { Chase, High };
    static constexpr const char* kSetting = content::kCameraViewSetting;

    // Where the camera sits and looks for one view; SmoothFollow's damping does the rest.
    struct Framing {
        float distance = 0.f, height = 0.f;
        float lookAhead = 0.f;  // metres past the car
    };

    void onStart() override;
    void onFrame() override;

    // The HUD's camera button (C, gamepad Y): the next view, kept for the next levels.
    void clickCamera();
    View view() const { return view_; }

    static std::string nameOf(View view);
    // What the view wants; `chase` holds the scene's chase distance and height.
    static Framing framingFor(View view, const Framing& chase);

private:
    platform::Ref<SmoothFollow> follow_;
    View view_ = View::Chase;
    Framing chase_;  // the distance and height the scene set the chase camera up with
    Framing now_;
};
