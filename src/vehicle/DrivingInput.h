// The one path of driving. The on-screen pedals and wheel under a finger, the keys and the pad
// (the game's actions, read in the input step) and the autopilot all write these commands; the
// shown car's CarUserControlMobile reads them in each physics step. A press needs its control to
// be on screen and uncovered: the level names its controls and the pages that lie over them, and
// a full-screen ad holds the clock, so a pause page, the game-over card or an interstitial keeps
// every device off the controls. Holding, turning and letting go need nothing, as a finger
// already down keeps its control.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"

// The operations the on-screen controls are bound to: what scripts press and release.
namespace driving_operation {
inline constexpr const char* kAcceleratorPress = "AccClicked";
inline constexpr const char* kAcceleratorRelease = "AccReleased";
inline constexpr const char* kReversePress = "RevClicked";
inline constexpr const char* kReverseRelease = "Revreleased";
inline constexpr const char* kBrakePress = "BrakeClicked";
inline constexpr const char* kBrakeRelease = "BrakeReleased";
inline constexpr const char* kWheelPress = "PressEvent";
inline constexpr const char* kWheelDrag = "DragEvent";
inline constexpr const char* kWheelRelease = "ReleaseEvent";
}  // namespace driving_operation

class DrivingInput : public platform::Component, public platform::ActionReader {
public:
    enum class Control { Accelerator, Reverse, Brake, Wheel };
    static constexpr std::size_t kControls = 4;
    static constexpr std::size_t kPedals = 3;  // the controls before the wheel

    float maximumSteeringAngle = 200.f;  // degrees the wheel turns either way; half of it is full lock
    float wheelReleasedSpeed = 200.f;    // degrees a second back to centre once let go
    // Keys and d-pad turn the wheel to full lock in 0.67 s, about as fast as it springs back.
    static constexpr float kKeySteerDegrees = 100.f;
    static constexpr float kKeySteerDegreesPerSecond = 150.f;

    // What the level shows: an element of a control (one per layout) and a page over them all.
    void addControl(Control control, platform::Entity& element);
    void addCover(platform::Entity& page);
    // Whether a press of `control` lands: one of its elements shows, nothing covers it.
    bool accepts(Control control) const;

    void press(Control pedal);
    void release(Control pedal);
    bool held(Control pedal) const { return pedals_[std::size_t(pedal)]; }

    // One more hand on the wheel: it no longer springs back until every hand has let go.
    void gripWheel();
    void turnWheel(float degrees);  // clockwise positive, within the wheel's turn
    void setWheelAngle(float degrees);
    void releaseWheel();
    bool wheelHeld() const { return grips_ > 0; }
    float wheelAngle() const { return wheelAngle_; }
    // The car's steering input, -2..2 (1 is full lock), as the wheel stood at the last frame.
    float steering() const { return steering_; }
    // The wheel angle at which the car's steering input reads `steering`.
    float angleFor(float steering) const { return steering * maximumSteeringAngle * 0.5f; }

    void readActions(const platform::InputSystem& input) override;
    bool claimsKeys() const override;

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    void readPedals(const platform::InputSystem& input);
    void readSteering(const platform::InputSystem& input);

    std::array<std::vector<platform::Ref<platform::Entity>>, kControls> controls_;
    std::vector<platform::Ref<platform::Entity>> covers_;
    std::array<bool, kPedals> pedals_{};
    int grips_ = 0;
    float wheelAngle_ = 0.f;
    float steering_ = 0.f;
    // What the keys and the pad have applied.
    std::array<bool, kPedals> keyPedals_{};
    bool keysOnWheel_ = false;
    float keyFinger_ = 0.f;  // where the keys have turned the wheel from their grip, degrees
};
