// The player's camera views over the chase camera: the chase view, which swings round to look
// over the back of the car while it reverses, and a high view from above and behind that keeps
// the car and the next marker in one picture. Both turn the camera towards a marker that would
// fall outside the picture. The choice is a player setting ("cameraView"), not progress.
#pragma once

#include <string>

#include "content/SettingKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SmoothFollow;
class LevelControllerBase;

class CameraViews : public platform::Component {
public:
    enum class View { Chase, High };
    static constexpr const char* kSetting = content::kCameraViewSetting;

    // Where the camera sits and looks for one view; SmoothFollow's damping does the rest.
    struct Framing {
        float distance = 0.f, height = 0.f;
        float yawOffset = 0.f;  // degrees from the car's heading
        float lookAhead = 0.f;  // metres past the car
    };

    void onStart() override;
    void onFrame() override;

    // The HUD's camera button (C, gamepad Y): the next view, kept for the next levels.
    void clickCamera();
    View view() const { return view_; }
    bool reversing() const { return reversing_; }

    static std::string nameOf(View view);
    // What the view wants for a car at `car` heading `carYaw` (degrees), with the active marker at
    // `marker` (none during the finish check). `chase` holds the scene's chase distance and height.
    static Framing framingFor(View view, bool reversing, const Framing& chase, platform::Vec3 car, float carYaw,
                              const platform::Vec3* marker);

private:
    platform::Ref<SmoothFollow> follow_;
    platform::Ref<LevelControllerBase> controller_;
    View view_ = View::Chase;
    bool reversing_ = false;
    Framing chase_;  // as the scene set the chase camera up
    Framing now_;
};
