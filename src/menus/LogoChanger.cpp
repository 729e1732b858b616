// The logo's alpha starts at 10 and shows clamped to 1, so it fades only in its last second.
#include "menus/LogoChanger.h"

#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "shared/ScreenFade.h"

void LogoChanger::onStart() {
    if (imageBlack) imageBlack->setActive(false);
    startRoutine(FadeImage(true));
}

// With fadeAway set, the counter runs down from 10 to 0 and doubles as the logo's alpha; otherwise
// it runs up from 0 to 10.
platform::Routine LogoChanger::FadeImage(bool fadeAway) {
    if (imageBlack) imageBlack->setActive(true);
    fadeToBlack = true;
    startLoading = false;
    if (imgFade) imgFade->color = shared::kClear;
    float counter = fadeAway ? kLogoSeconds : 0.f;
    auto show = [this](float alpha) {
        if (img) img->color = {1.f, 1.f, 1.f, alpha};
    };
    show(counter);
    co_await platform::nextFrame();
    for (;;) {
        if (fadeAway) {
            counter -= platform::Time::delta();
            // Returns before show, so the last alpha drawn stays: at 0.01 left and a 0.016 s
            // frame, the logo ends on 0.01.
            if (counter < 0.f) co_return;
        } else {
            counter += platform::Time::delta();
            if (counter > kLogoSeconds) co_return;
        }
        show(counter);
        co_await platform::nextFrame();
    }
}
