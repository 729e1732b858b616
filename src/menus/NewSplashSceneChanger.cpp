// Start state of the logo-less sequence.
#include "menus/NewSplashSceneChanger.h"

#include "platform/core/Entity.h"
#include "shared/ScreenFade.h"

void NewSplashSceneChanger::onStart() {
    if (imageBlack) imageBlack->setActive(true);
    if (imgFade) imgFade->color = shared::kClear;
    fadeToBlack = true;
    startLoading = false;
}
