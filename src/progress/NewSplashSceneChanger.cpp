// Start state of the logo-less sequence.
#include "progress/NewSplashSceneChanger.h"

#include "platform/core/Entity.h"
#include "progress/ScreenFade.h"

// Sets the state the base onFrame checks; unless fadeToBlack is true the overlay would never
// darken.
void NewSplashSceneChanger::onStart() {
    if (imageBlack) imageBlack->setActive(true);
    if (imgFade) imgFade->color = progress::kClear;
    fadeToBlack = true;
    startLoading = false;
}
