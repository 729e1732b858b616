// Portrait on the left, speech panel on the right, a big continue button below. The panel's own
// text is what a player sees when no instructor was picked.
#include "characters/CharIntroScene.h"

#include "characters/CharIntroController.h"
#include "characters/Instructors.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/RectTransform.h"
#include "shared/MenuSprites.h"
#include "shared/MenuWidgets.h"

namespace characters {
namespace {
constexpr float kDesignWidth = 1280.f;
}  // namespace

void buildCharIntroScene(platform::Scene& scene) {
    using namespace shared::ui;
    menuCamera(scene);

    Entity& canvasRoot = canvas(scene, "IntroCanvas");
    // The scene is laid out 1280 across and drawn smaller on a narrower screen.
    Entity& root = page(scene, canvasRoot, "Story");
    auto* story = root.getComponent<platform::RectTransform>();
    story->anchorMin.x = story->anchorMax.x = 0.5f;
    story->sizeDelta.x = kDesignWidth;
    root.addComponent<platform::FitInParent>().size = {kDesignWidth, 0.f};
    auto& intro = scene.createEntity("IntroController").addComponent<CharIntroController>();
    platform::Ref<platform::Entity>* portraits[characters::kInstructorCount] = {&intro.imgMartha, &intro.imgFridge,
                                                                                &intro.imgAnna, &intro.imgChris};
    for (int i = 0; i < characters::kInstructorCount; ++i) {
        auto& portrait =
            image(scene, root, std::string("img") + characters::kInstructorNames[std::size_t(i)],
                  {{0.22f, 0.55f}, {0.f, 0.f}, {380.f, 500.f}}, shared::sprites::kPortraits[i], kTheme.text);
        *portraits[i] = &portrait.entity();
    }
    image(scene, root, "SpeechPanel", {{0.66f, 0.58f}, {0.f, 0.f}, {700.f, 380.f}}, shared::sprites::kPanel,
          kTheme.panel);
    auto& textBox = text(scene, root, "TextBox", {{0.66f, 0.58f}, {0.f, 0.f}, {640.f, 340.f}},
                         "READY WHEN YOU ARE. LETS GET PARKING!", kTheme.bodySize);
    intro.textBox = &textBox;

    auto& next = button(scene, root, "ContinueButton", {{0.66f, 0.18f}, {0.f, 0.f}, {420.f, 120.f}},
                        shared::sprites::kButton, kTheme.button, "CONTINUE");
    onClick(next, "Continue", intro, &CharIntroController::Continue);
}

}  // namespace characters
