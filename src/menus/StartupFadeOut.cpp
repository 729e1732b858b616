// Per-frame fade towards clear.
#include "menus/StartupFadeOut.h"

#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "shared/ScreenFade.h"

void StartupFadeOut::onStart() {
    if (imgFade) imgFade->setActive(true);
}

void StartupFadeOut::onFrame() {
    if (!imageFade || !imgFade || !imgFade->activeSelf()) return;
    imageFade->color =
        shared::lerpColor(imageFade->color, shared::kClear, shared::fadeFraction(fadeSpeed, platform::Time::delta()));
    // Alpha 0.1 already counts as clear: the overlay is switched off there without reaching zero,
    // and the activeSelf test above then skips every later frame.
    if (imageFade->color.a <= kHiddenAlpha) imgFade->setActive(false);
}
