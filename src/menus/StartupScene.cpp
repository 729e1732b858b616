// Title card over a dark backdrop; the logo-less start-up sequence hands over after ~2 s at
// 60 frames a second.
#include "menus/StartupScene.h"

#include "menus/NewSplashSceneChanger.h"
#include "shared/MenuSprites.h"
#include "shared/MenuWidgets.h"
#include "shared/PersistentServices.h"

namespace menus {
namespace {
constexpr float kFadeSpeed = 3.f;
}

void buildStartupScene(platform::Scene& scene) {
    using namespace shared::ui;
    shared::createAudioAndAds();

    menuCamera(scene);

    Entity& root = canvas(scene, "StartupCanvas");
    // The logo, title and tagline below are created under this backdrop's entity, not under the
    // canvas, so they belong to it and share its fate.
    platform::Image& black = fill(scene, root, "ImageBlack", kTheme.backdrop);
    image(scene, black.entity(), "Logo", {{0.5f, 0.58f}, {0.f, 0.f}, {300.f, 300.f}}, shared::sprites::kLogo,
          kTheme.button);
    text(scene, black.entity(), "Title", {{0.5f, 0.3f}, {0.f, 0.f}, {900.f, 110.f}}, "KERBSIDE", kTheme.titleSize,
         kTheme.text);
    text(scene, black.entity(), "Tagline", {{0.5f, 0.2f}, {0.f, 0.f}, {900.f, 60.f}}, "PARK IT LIKE YOU MEAN IT",
         kTheme.bodySize, kTheme.dimText);
    platform::Image& overlay = fill(scene, root, "ImageFade", {0.f, 0.f, 0.f, 0.f});
    // The overlay spans the whole canvas even while it is invisible, so it must not count as a
    // target for presses.
    overlay.raycastTarget = false;

    auto& changer = scene.createEntity("SceneChanger").addComponent<NewSplashSceneChanger>();
    // The changer takes the backdrop as an entity but the overlay as its Image, because the fade
    // works on the overlay's colour.
    changer.imageBlack = &black.entity();
    changer.imgFade = &overlay;
    // The speed has to be set here, since the default of 0 would never fade.
    changer.fadeSpeed = kFadeSpeed;
}

}  // namespace menus
