// "SplashScene" loads on the first frame on which the summed frame time passes 1 s.
#include "garage/GarageFadeOut.h"

#include "garage/ButtonControllerGarage.h"
#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "platform/core/Scenes.h"
#include "save/ObjectNames.h"
#include "shared/SceneFlow.h"

// The garage's fade-out event starts a routine that shows the black image, raises its alpha by the
// frame time and then leaves for the next scene. Image and object are both optional: without them
// the wait and the scene change still take place.
void GarageFadeOut::onEnable() { ButtonControllerGarage::OnActionFadeOut.subscribe(this, &GarageFadeOut::FadeOut); }
void GarageFadeOut::onDisable() { ButtonControllerGarage::OnActionFadeOut.unsubscribe(this, &GarageFadeOut::FadeOut); }

void GarageFadeOut::onStart() {
    if (objFade) objFade->setActive(false);
}

void GarageFadeOut::FadeOut() { startRoutine(fadeOut()); }

platform::Routine GarageFadeOut::fadeOut() {
    if (objFade) objFade->setActive(true);
    float alpha = 0.f;
    if (imageFade) imageFade->color = {0.f, 0.f, 0.f, alpha};
    co_await platform::nextFrame();
    // At 0.25 s a frame the fourth step gives alpha 1, which is still drawn; the fifth gives 1.25
    // and ends the loop.
    for (;;) {
        alpha += platform::Time::delta();
        if (alpha > 1.f) break;
        if (imageFade) imageFade->color = {0.f, 0.f, 0.f, alpha};
        co_await platform::nextFrame();
    }
    shared::leaveTo(names::kSplashScene);
}
