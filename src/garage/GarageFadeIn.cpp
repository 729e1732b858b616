// Frame-by-frame alpha ramp on game time.
#include "garage/GarageFadeIn.h"

#include "platform/core/Clock.h"
#include "platform/core/Entity.h"

// Starts one routine that shows a black cover, lowers its alpha from 1 towards 0 by fadeDuration
// per second, and then hides it.
void GarageFadeIn::onStart() {
    if (objFade) objFade->setActive(false);
    startRoutine(fadeIn());
}

platform::Routine GarageFadeIn::fadeIn() {
    if (objFade) objFade->setActive(true);
    float alpha = 1.f;
    if (imgFade) imgFade->color = {0.f, 0.f, 0.f, alpha};
    co_await platform::nextFrame();
    for (;;) {
        alpha -= fadeDuration * platform::Time::delta();
        // Tested before the colour is set, so the image never gets a negative alpha.
        if (alpha < 0.f) break;
        if (imgFade) imgFade->color = {0.f, 0.f, 0.f, alpha};
        co_await platform::nextFrame();
    }
    if (objFade) objFade->setActive(false);
}
