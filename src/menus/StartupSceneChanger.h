// What both start-up sequences share: wait a while, then fade the overlay to black at fadeSpeed,
// and start the scene change exactly once when it is black.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class StartupSceneChanger : public platform::Component {
public:
    platform::Ref<platform::Entity> imageBlack;
    platform::Ref<platform::Image> imgFade;
    bool fadeToBlack = false;
    bool startLoading = false;
    float fadeSpeed = 0.f;  // must be set in the scene: 0 never fades
    double delay = 0.0;     // seconds since start

    void onFrame() override;

protected:
    explicit StartupSceneChanger(double fadeStartSeconds) : fadeStartSeconds_(fadeStartSeconds) {}
    virtual void startSceneChange() = 0;
    // Waits one frame, then loads the main menu.
    platform::Routine loadMainMenu();

private:
    double fadeStartSeconds_;
};
