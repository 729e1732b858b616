// Both lists are laid out by one builder from a small table; a page holds ten buttons in two
// rows of five. The scene starts with every star off and every lockable level looking locked,
// so an unlock animation starts from the locked look.
#include "menus/LevelSelectScenes.h"

#include <string>

#include "menus/ButtonControllerLevels.h"
#include "menus/ButtonControllerLevelsLondon.h"
#include "menus/PageSlider.h"
#include "menus/ScoreLabel.h"
#include "menus/ScrollController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "shared/MenuSprites.h"
#include "shared/MenuWidgets.h"

namespace menus {
namespace {

using namespace shared::ui;

struct ListLayout {
    int columns = 5;
    int perPage = 10;
    Vec2 cell{220.f, 250.f};
    Vec2 buttonSize{190.f, 190.f};
    float centreY = -20.f;  // grid centre below the middle of the screen, clear of the heading
    // What the grid needs across, and the room it leaves at each side for the paging arrows;
    // a narrower screen draws the grid smaller.
    Vec2 gridSize{4.f * 220.f + 190.f, 500.f};
    Vec2 gridMargin{105.f, 0.f};
};
constexpr ListLayout kLayout{};

platform::AnimationClip unlockShine() {
    platform::AnimationClip clip;
    clip.name = "unlock";
    clip.length = 1.f;
    clip.scale = {{0.f, 0.6f}, {0.35f, 1.08f}, {1.f, 1.f}};
    clip.alpha = {{0.f, 1.f}, {0.7f, 0.9f}, {1.f, 0.f}};
    clip.rotation = {{0.f, 0.f}, {1.f, 90.f}};
    return clip;
}

// The grid of a page's buttons, shrunk to fit the screen across.
Entity& grid(Scene& scene, Entity& pageEntity, std::string name) {
    Entity& e = node(scene, pageEntity, std::move(name), {{0.5f, 0.5f}, {0.f, kLayout.centreY}, kLayout.gridSize});
    auto& fit = e.addComponent<platform::FitInParent>();
    fit.size = kLayout.gridSize;
    fit.margin = kLayout.gridMargin;
    return e;
}

// One level button inside a page's grid at its place; fills the controller's slots.
template <class Controller>
platform::Button& levelButton(Scene& scene, Entity& gridEntity, Controller& controller, int level, int slotOnPage,
                              const char* operation, typename Controller::Handler handler) {
    const int column = slotOnPage % kLayout.columns;
    const int row = slotOnPage / kLayout.columns;
    const Vec2 pos{(float(column) - 2.f) * kLayout.cell.x, (0.5f - float(row)) * kLayout.cell.y};
    const std::string id = std::to_string(level);
    auto& b = button(scene, gridEntity, "LevelButton" + id, {{0.5f, 0.5f}, pos, kLayout.buttonSize},
                     shared::sprites::kRound, kTheme.button);
    onClick(b, operation, controller, handler);
    Entity& e = b.entity();

    // Digits: one label below 10 in the list, two digit labels from position 10 on.
    const int position = controller.positionOf(level);
    const bool twoDigits = position >= 10;
    const bool lockable = level != controller.firstLevel();
    if (twoDigits) {
        for (int d = 0; d < 2; ++d) {
            auto& digit =
                text(scene, e, "Num0" + std::to_string(d + 1), {{0.5f, 0.58f}, {(d - 0.5f) * 44.f, 0.f}, {50.f, 90.f}},
                     std::string(1, id[std::size_t(d)]), 76.f, kTheme.buttonText);
            controller.levelNum[std::size_t(level)][std::size_t(d)] = &digit.entity();
        }
    } else {
        auto& number = text(scene, e, "Num", {{0.5f, 0.58f}, {0.f, 0.f}, {150.f, 90.f}}, id, 76.f, kTheme.buttonText);
        if (lockable) controller.levelNum[std::size_t(level)][0] = &number.entity();
    }
    if (lockable) {
        for (auto& num : controller.levelNum[std::size_t(level)])
            if (num) num->setActive(false);
        // The lock dims the whole button and carries the padlock.
        auto& lock = image(scene, e, "Lock", {{0.5f, 0.5f}, {0.f, 0.f}, kLayout.buttonSize}, shared::sprites::kRound,
                           {0.08f, 0.1f, 0.16f, 0.72f});
        image(scene, lock.entity(), "Padlock", {{0.5f, 0.55f}, {0.f, 0.f}, {96.f, 96.f}}, shared::sprites::kPadlock,
              kTheme.dimText);
        controller.levelLock[std::size_t(level)] = &lock.entity();
        // A ring that pulses round the button, staying clear of its neighbours and the stars.
        auto& shine = image(scene, e, "UnlockShine", {{0.5f, 0.5f}, {0.f, 0.f}, {196.f, 196.f}},
                            shared::sprites::kShine, kTheme.star);
        shine.entity().addComponent<platform::Animation>().addClip(unlockShine());
        shine.entity().setActive(false);
        controller.animationButton[std::size_t(level)] = &shine.entity();
    }
    for (int s = 0; s < 3; ++s) {
        const Box box{{0.5f, 0.f}, {(float(s) - 1.f) * 52.f, -22.f + (s == 1 ? -6.f : 0.f)}, {46.f, 46.f}};
        image(scene, e, "StarSlot0" + std::to_string(s + 1), box, shared::sprites::kStarEmpty, {1.f, 1.f, 1.f, 0.3f});
        auto& star = image(scene, e, "Star0" + std::to_string(s + 1), box, shared::sprites::kStar, kTheme.star);
        star.entity().setActive(false);
        controller.buttonStar[std::size_t(level)][std::size_t(s)] = &star.entity();
    }
    return b;
}

Entity& header(Scene& scene, Entity& root, const char* title, LevelSelectController& controller, const char* scoreKey,
               const char* outOf) {
    text(scene, root, "Heading", {{0.5f, 0.9f}, {0.f, 0.f}, {1000.f, 80.f}}, title, kTheme.headingSize);
    auto& back = backButton(scene, root, "BackButton");
    onClick(back, "GoBack", controller, &LevelSelectController::GoBack);
    image(scene, root, "TotalStar", {{1.f, 1.f}, {-230.f, -80.f}, {70.f, 70.f}}, shared::sprites::kStar, kTheme.star);
    auto& total = scene.createEntity("TotalLabel").addComponent<ScoreLabel>();
    total.label = &text(scene, root, "Total", {{1.f, 1.f}, {-110.f, -80.f}, {170.f, 70.f}}, "", kTheme.headingSize);
    total.key = scoreKey;
    total.suffix = outOf;
    return back.entity();
}

}  // namespace

void buildLevelSelectScene(platform::Scene& scene) {
    menuCamera(scene);
    Entity& root = canvas(scene, "LevelCanvas");
    auto& controller = scene.createEntity("LevelController").addComponent<ButtonControllerLevels>();
    header(scene, root, "PARKING LOT", controller, save::kScoreBasic, "/60");

    // The two pages sit side by side inside a strip that slides with the scrollbar value; each
    // is a screen wide, whatever the screen's shape.
    Entity& strip = page(scene, root, "LevelStrip");
    auto* stripRect = strip.getComponent<platform::RectTransform>();
    Entity* pages[2];
    for (int p = 0; p < 2; ++p) {
        pages[p] = &page(scene, strip, "Page" + std::to_string(p + 1));
        auto* rect = pages[p]->getComponent<platform::RectTransform>();
        rect->anchorMin = {float(p), 0.f};
        rect->anchorMax = {float(p + 1), 1.f};
        pages[p] = &grid(scene, *pages[p], "Grid" + std::to_string(p + 1));
    }
    for (int level = 1; level <= save::kLastBasicLevel; ++level) {
        const int slot = level - 1;
        const auto& named = ButtonControllerLevels::kHandlers[slot];
        levelButton(scene, *pages[slot / kLayout.perPage], controller, level, slot % kLayout.perPage, named.operation,
                    named.handler);
    }

    Entity& bar = scene.createEntity("LevelScrollbar", &root);
    auto& scrollbar = bar.addComponent<platform::Scrollbar>();
    platform::Image* dots[2];
    for (int p = 0; p < 2; ++p)
        dots[p] = &image(scene, root, "PageDot" + std::to_string(p + 1),
                         {{0.5f, 0.f}, {(p - 0.5f) * 40.f, 26.f}, {22.f, 22.f}}, shared::sprites::kRound, kTheme.text);
    platform::Ref<platform::Image> dot0(dots[0]), dot1(dots[1]);
    auto showDots = [dot0, dot1](float value) {
        const platform::Color on = kTheme.button, off{1.f, 1.f, 1.f, 0.35f};
        if (dot0) dot0->color = value < 0.5f ? on : off;
        if (dot1) dot1->color = value < 0.5f ? off : on;
    };
    scrollbar.onValueChanged(showDots);
    showDots(scrollbar.value());
    auto& slider = strip.addComponent<PageSlider>();
    slider.scrollbar = &scrollbar;
    slider.strip = stripRect;

    // The paging buttons are the arrows: each shows only while the list can page its way.
    auto& scroller = scene.createEntity("LevelScroll").addComponent<ScrollController>();
    auto& left = button(scene, root, "LeftArrow", {{0.f, 0.5f}, {52.f, -20.f}, {90.f, 120.f}},
                        shared::sprites::kArrowLeft, kTheme.text);
    auto& right = button(scene, root, "RightArrow", {{1.f, 0.5f}, {-52.f, -20.f}, {90.f, 120.f}},
                         shared::sprites::kArrowRight, kTheme.text);
    onClick(left, "Decrement", scroller, &ScrollController::Decrement);
    onClick(right, "Increment", scroller, &ScrollController::Increment);
    scroller.Target = &scrollbar;
    scroller.TheOtherButton = &left;
    scroller.leftArrow = &left.entity();
    scroller.rightArrow = &right.entity();
    scroller.leftButton = &left;
    scroller.rightButton = &right;
    scroller.Step = 1.f;
    controller.leftArrow = &left.entity();
    controller.rightArrow = &right.entity();
}

void buildLondonLevelSelectScene(platform::Scene& scene) {
    menuCamera(scene);
    Entity& root = canvas(scene, "LondonLevelCanvas");
    auto& controller = scene.createEntity("LondonLevelController").addComponent<ButtonControllerLevelsLondon>();
    header(scene, root, "LONDON", controller, save::kScoreLondon, "/30");
    Entity& list = grid(scene, page(scene, root, "LondonPage"), "LondonGrid");
    for (int level = save::kFirstLondonLevel; level <= save::kLastLevel; ++level) {
        const int slot = level - save::kFirstLondonLevel;
        const auto& named = ButtonControllerLevelsLondon::kHandlers[slot];
        levelButton(scene, list, controller, level, slot, named.operation, named.handler);
    }
}

}  // namespace menus
