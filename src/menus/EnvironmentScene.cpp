// Two big cards side by side: the parking lot (out of 60 stars) and London (out of 30).
#include "menus/EnvironmentScene.h"

#include "menus/ButtonControllerEnv.h"
#include "platform/ui/FitInParent.h"
#include "shared/MenuSprites.h"
#include "shared/MenuWidgets.h"

namespace menus {

// Creates the controller before the cards, because each card binds its button to a controller
// method and stores its total's text in a controller field. The controller's onStart later writes
// the star totals into those texts.
void buildEnvironmentScene(platform::Scene& scene) {
    using namespace shared::ui;
    menuCamera(scene);

    Entity& root = canvas(scene, "EnvironmentCanvas");
    auto& env = scene.createEntity("EnvironmentController").addComponent<ButtonControllerEnv>();
    text(scene, root, "Heading", {{0.5f, 0.88f}, {0.f, 0.f}, {1000.f, 80.f}}, "CHOOSE A PLACE", kTheme.headingSize);

    // Holds what differs between the two cards. The member pointers let one loop bind either
    // handler and fill either text field; x is the card's offset from the middle of the pair.
    struct Card {
        const char* name;
        const char* title;
        float x;
        platform::Color color;
        const char* operation;
        void (ButtonControllerEnv::*handler)();
        platform::Ref<platform::Text> ButtonControllerEnv::*total;
    };
    const Card cards[] = {
        {"Basic", "PARKING LOT", -300.f, kTheme.secondary, "EnterBasic", &ButtonControllerEnv::EnterBasic,
         &ButtonControllerEnv::textBasic},
        {"London",
         "LONDON",
         300.f,
         {0.78f, 0.16f, 0.2f, 1.f},
         "EnterLondon",
         &ButtonControllerEnv::EnterLondon,
         &ButtonControllerEnv::textLondon},
    };
    // The pair of cards, drawn smaller on a screen too narrow for both side by side.
    const Vec2 cardSize{520.f, 420.f}, pairSize{600.f + cardSize.x, cardSize.y};
    // The pair is 600 + 520 = 1120 wide: centres at -300 and 300 with cards 520 wide span -560 to
    // -40 and 40 to 560, leaving a gap of 80. Changing a card's x or width means changing pairSize
    // as well, or the fit is worked out from the wrong width.
    Entity& pair = node(scene, root, "Cards", {{0.5f, 0.47f}, {0.f, 0.f}, pairSize});
    auto& fit = pair.addComponent<platform::FitInParent>();
    fit.size = pairSize;
    fit.margin = {40.f, 0.f};
    for (const Card& card : cards) {
        auto& b = button(scene, pair, std::string(card.name) + "Button", {{0.5f, 0.5f}, {card.x, 0.f}, cardSize},
                         shared::sprites::kPanel, card.color, card.title, kTheme.headingSize, kTheme.text);
        onClick(b, card.operation, env, card.handler);
        image(scene, b.entity(), "StarIcon", {{0.5f, 0.2f}, {-70.f, 0.f}, {70.f, 70.f}}, shared::sprites::kStar,
              kTheme.star);
        // Named "textBasic" or "textLondon" after the card; the "0" shows only until onStart
        // replaces it.
        auto& total = text(scene, b.entity(), std::string("text") + card.name,
                           {{0.5f, 0.2f}, {40.f, 0.f}, {200.f, 70.f}}, "0", kTheme.headingSize, kTheme.text);
        // Sets the controller field this card points to. Left unset, onStart would skip the text
        // and it would stay at "0".
        env.*card.total = &total;
    }
    auto& back = backButton(scene, root, "BackButton");
    onClick(back, "GoBack", env, &ButtonControllerEnv::GoBack);
}

}  // namespace menus
