// Per-frame fade towards clear.
#include "progress/StartupFadeOut.h"

#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "progress/ScreenFade.h"

// Steps the overlay towards clear each frame until its object is switched off, which also ends the
// stepping.
void StartupFadeOut::onStart() {
    if (imgFade) imgFade->setActive(true);
}

void StartupFadeOut::onFrame() {
    if (!imageFade || !imgFade || !imgFade->activeSelf()) return;
    imageFade->color = progress::lerpColor(imageFade->color, progress::kClear,
                                           progress::fadeFraction(fadeSpeed, platform::Time::delta()));
    // Each step covers just part of the remaining way, so a cut-off above zero ends the fade.
    if (imageFade->color.a <= kHiddenAlpha) imgFade->setActive(false);
}
