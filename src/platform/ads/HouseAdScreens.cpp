// Building and switching the house-ad screens. Each screen is built on first use, inactive, in
// the kept scene, and is rebuilt if something destroyed it (an engine shutting down its scenes).
#include "platform/ads/HouseAdScreens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform::ads {
namespace {

// Above every game canvas; the full-screen ads above the banner.
constexpr int kBannerSortOrder = 900;
constexpr int kInterstitialSortOrder = 910;
// Highest of the three, so a video covers an interstitial as well as the banner.
constexpr int kVideoSortOrder = 920;

// Sizes shared by the build and show methods. Some serve twice and must stay in step: bannerHeight
// is both the strip's height and the room reserved for it, and barWidth is both the track's width
// and the length of a full progress bar.
struct Layout {
    float bannerHeight = 64.f;  // a smart banner on a landscape phone: 32 of 360 points
    float cardWidth = 940.f, cardHeight = 520.f;
    float closeSize = 72.f;
    float stageWidth = 960.f, stageHeight = 400.f;
    float barWidth = 960.f, barHeight = 14.f;
    float buttonWidth = 200.f, buttonHeight = 64.f;
    float sideMargin = 24.f;  // the least room kept beside a card on a narrow screen
};
constexpr Layout kLayout;

const Color kBackdrop{0.f, 0.f, 0.f, 0.92f};
const Color kDarkText{0.1f, 0.1f, 0.1f, 1.f};
const Color kWhite{1.f, 1.f, 1.f, 1.f};
const Color kBadge{1.f, 0.85f, 0.2f, 1.f};
const Color kButton{0.15f, 0.15f, 0.15f, 0.92f};
const Color kTrack{0.25f, 0.25f, 0.25f, 1.f};

// The values makeEntity copies into a RectTransform. The defaults give a 100 by 100 box in the
// middle of the parent. Where the two anchors differ, size is added to the span between them
// instead of being the full size, so a negative size makes an inset.
struct Place {
    Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.f}, size{100.f};
};
// Size is zero because the anchors already span the whole parent.
Place stretched() { return {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}}; }
Place centred(Vec2 position, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }

// Entities go into the persistent scene, as the roots do, so a level load does not take a screen's
// parts away.
Entity& makeEntity(const std::string& name, Entity* parent, const Place& place) {
    Entity& e = Engine::current().scenes().persistent().createEntity(name, parent);
    auto& rect = e.addComponent<RectTransform>();
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return e;
}

// A root canvas, inactive until shown, kept across loads.
Entity& makeRoot(const std::string& name, int sortOrder) {
    Entity& root = Engine::current().scenes().persistent().createEntity(name);
    // Switched off before anything is added, so a half-built screen is not seen; the show methods
    // turn it on as their last step.
    root.setActive(false);
    auto& canvas = root.addComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.insideSafeArea = false;  // ads cover the game, banner strip included
    auto& rect = root.addComponent<RectTransform>();
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 1.f};
    rect.sizeDelta = {0.f, 0.f};
    return root;
}

// With takesPresses false the image is only decoration and presses go on to what lies beneath it.
Image& addImage(Entity& e, Color color, bool takesPresses = true, const char* sprite = "") {
    auto& image = e.addComponent<Image>();
    image.sprite = Sprite{sprite};
    image.color = color;
    image.raycastTarget = takesPresses;
    return image;
}

// Returns the label so that a builder can keep it and a show method can fill in the text later.
Text& addText(Entity& parent, const std::string& name, const Place& place, const std::string& text, float size,
              Color color, Text::Align align = Text::Align::Center) {
    Entity& e = makeEntity(name, &parent, place);
    auto& label = e.addComponent<Text>(text, size, color);
    label.align = align;
    return label;
}

// A button named after the operation it is bound to, with a label.
Entity& addButton(Entity& parent, const std::string& operation, const Place& place, const std::string& label,
                  const char* sprite, std::function<void()> action) {
    Entity& e = makeEntity(operation, &parent, place);
    addImage(e, kButton, true, sprite);
    e.addComponent<Button>().addListener(operation, std::move(action));
    if (!label.empty()) addText(e, operation + "Label", stretched(), label, 30.f, kWhite);
    return e;
}

// The small "Ad" marker every ad carries.
void addBadge(Entity& parent, const Place& place, const char* sprite) {
    // The names are built from the parent's, which keeps the badges of the three screens apart.
    Entity& badge = makeEntity(parent.name() + "Badge", &parent, place);
    addImage(badge, kBadge, false, sprite);
    addText(badge, parent.name() + "BadgeText", stretched(), "Ad", 22.f, {0.1f, 0.1f, 0.1f, 1.f});
}

// A card drawn smaller where the screen is too narrow to leave it a margin at each side.
void fitAcross(Entity& e, Vec2 size) {
    auto& fit = e.addComponent<FitInParent>();
    // Only the width is limited; the height and the vertical margin are zero. A 940 wide card with
    // 24 at each side needs 988 across before it must shrink.
    fit.size = {size.x, 0.f};
    fit.margin = {kLayout.sideMargin, 0.f};
}

// A screen that was never built, or has since been destroyed, is skipped; hide does the same.
void show(const Ref<Entity>& root) {
    if (root) root->setActive(true);
}
void hide(const Ref<Entity>& root) {
    if (root) root->setActive(false);
}

}  // namespace

// Wraps an action for a button that lives in the persistent scene and may outlast this object. The
// weak pointer is tested first, because actions_ is reached through this and must not be touched
// once the object is gone. The action is looked up at press time, so a later change to actions_
// takes effect, and an empty one is ignored.
std::function<void()> HouseAdScreens::guarded(std::function<void()> Actions::*action) {
    return [this, alive = std::weak_ptr<char>(alive_), action] {
        if (!alive.expired() && actions_.*action) (actions_.*action)();
    };
}

void HouseAdScreens::buildBanner() {
    Entity& root = makeRoot("HouseAdBanner", kBannerSortOrder);
    // The default place is only a start; showBanner sets the real one each time.
    Entity& strip = makeEntity("HouseAdBannerStrip", &root, {});
    // Presses go through: the strip lies over the pedals and must never swallow them.
    addImage(strip, first_.background, false);
    addBadge(strip, {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {16.f, 0.f}, {48.f, 30.f}}, look_.panel);
    // Filled in by showBanner. The box is the strip's width less 280, moved 60 to the left: on a
    // strip 1280 wide it runs from 80 to 1080, clear of the badge that ends at 64.
    Text& headline = addText(strip, "HouseAdBannerHeadline",
                             {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {-60.f, 0.f}, {-280.f, 0.f}}, "", 26.f, kWhite);
    headline.shrinkToFit = true;  // a narrow screen's strip has no room for a second line
    banner_.headline = headline;
    banner_.call =
        addText(strip, "HouseAdBannerCall", {{1.f, 0.5f}, {1.f, 0.5f}, {1.f, 0.5f}, {-24.f, 0.f}, {240.f, 44.f}}, "",
                26.f, first_.accent, Text::Align::Right);
    banner_.root = root;
    banner_.strip = strip;
}

void HouseAdScreens::showBanner(const HouseAd& ad, AdPosition position) {
    // Testing the root is enough, as the strip and its labels are its descendants and are made
    // together with it.
    if (!banner_.root) buildBanner();
    auto* rect = banner_.strip->getComponent<RectTransform>();
    // One value serves as anchor and pivot, which pins the strip to its screen edge and lets its
    // height extend inwards.
    const float edge = position == AdPosition::Top ? 1.f : 0.f;
    rect->anchorMin = {0.f, edge};
    rect->anchorMax = {1.f, edge};
    rect->pivot = {0.5f, edge};
    rect->anchoredPosition = {0.f, 0.f};
    rect->sizeDelta = {0.f, kLayout.bannerHeight};
    // The game's screens lay out clear of the strip.
    auto* canvas = banner_.root->getComponent<Canvas>();
    // Both sides are written on each call, so moving the banner clears the old reservation: at the
    // bottom they are 64 and 0, at the top 0 and 64.
    canvas->reservesBottom = position == AdPosition::Top ? 0.f : kLayout.bannerHeight;
    canvas->reservesTop = position == AdPosition::Top ? kLayout.bannerHeight : 0.f;
    banner_.strip->getComponent<Image>()->color = ad.background;
    // The strip has one line, so line breaks in the body become spaces. The replacement works on a
    // copy and leaves the ad's own text alone.
    banner_.headline->text = std::string(ad.headline) + "  -  " + [&] {
        std::string line = ad.body;
        std::replace(line.begin(), line.end(), '\n', ' ');
        return line;
    }();
    banner_.call->text = ad.callToAction;
    banner_.call->color = ad.accent;
    show(banner_.root);
}

// Only deactivates the screen; its entities stay for the next showBanner.
void HouseAdScreens::hideBanner() { hide(banner_.root); }

void HouseAdScreens::buildInterstitial() {
    Entity& root = makeRoot("HouseAdInterstitial", kInterstitialSortOrder);
    // The backdrop takes every press so nothing under the ad reacts.
    addImage(makeEntity("HouseAdInterstitialBackdrop", &root, stretched()), kBackdrop);
    Entity& panel =
        makeEntity("HouseAdInterstitialPanel", &root, centred({0.f, 0.f}, {kLayout.cardWidth, kLayout.cardHeight}));
    // The colour of the first ad is a placeholder; showInterstitial sets the current ad's colour
    // before the screen appears.
    addImage(panel, first_.background, true, look_.panel);
    fitAcross(panel, {kLayout.cardWidth, kLayout.cardHeight});
    addBadge(panel, {{0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {20.f, -20.f}, {56.f, 34.f}}, look_.panel);
    // Three stars in a row at x = -90, 0 and 90; i + 1 gives their names the numbers 0 to 2.
    for (int i = -1; i <= 1; ++i) {
        Entity& star = makeEntity("HouseAdInterstitialStar" + std::to_string(i + 1), &panel,
                                  centred({float(i) * 90.f, 200.f}, {64.f, 64.f}));
        addImage(star, kBadge, false, look_.star);
    }
    interstitial_.headline =
        addText(panel, "HouseAdInterstitialHeadline", centred({0.f, 105.f}, {880.f, 90.f}), "", 64.f, kWhite);
    interstitial_.body =
        addText(panel, "HouseAdInterstitialBody", centred({0.f, -15.f}, {880.f, 120.f}), "", 34.f, kWhite);
    // The call to action is a pill in the ad's accent colour; only the close button acts.
    Entity& pill = makeEntity("HouseAdInterstitialPill", &panel, centred({0.f, -165.f}, {380.f, 84.f}));
    addImage(pill, first_.accent, false, look_.button);
    interstitial_.pill = pill;
    interstitial_.call = addText(pill, "HouseAdInterstitialCall", stretched(), "", 40.f, kDarkText);
    // A child of the root and not of the panel, so it stays in the screen corner at its own size
    // when fitAcross shrinks the panel.
    Entity& close =
        addButton(root, kCloseInterstitial,
                  {{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-24.f, -24.f}, {kLayout.closeSize, kLayout.closeSize}}, "",
                  look_.button, guarded(&Actions::closeInterstitial));
    // The icon lies over the button and lets presses through to it.
    addImage(makeEntity("closeInterstitialIcon", &close, centred({0.f, 0.f}, {36.f, 36.f})), kWhite, false,
             look_.close);
    interstitial_.root = root;
    interstitial_.panel = panel;
}

void HouseAdScreens::showInterstitial(const HouseAd& ad) {
    // Built on first use, or again if the root was destroyed; after that only the texts and
    // colours change from ad to ad.
    if (!interstitial_.root) buildInterstitial();
    interstitial_.panel->getComponent<Image>()->color = ad.background;
    interstitial_.headline->text = ad.headline;
    interstitial_.body->text = ad.body;
    interstitial_.call->text = ad.callToAction;
    interstitial_.pill->getComponent<Image>()->color = ad.accent;
    show(interstitial_.root);
}

void HouseAdScreens::hideInterstitial() { hide(interstitial_.root); }

void HouseAdScreens::buildVideo() {
    Entity& root = makeRoot("HouseAdVideo", kVideoSortOrder);
    // Fully opaque, and it takes presses, so nothing of the game is seen or pressed during a
    // video.
    addImage(makeEntity("HouseAdVideoBackdrop", &root, stretched()), {0.f, 0.f, 0.f, 1.f});
    // Centred 40 above the middle and 400 high, the stage ends at -160. The track, centred at -190
    // and 14 high, starts at -183, which leaves a gap of 23 between them.
    Entity& stage =
        makeEntity("HouseAdVideoStage", &root, centred({0.f, 40.f}, {kLayout.stageWidth, kLayout.stageHeight}));
    addImage(stage, first_.background, false, look_.panel);
    fitAcross(stage, {kLayout.stageWidth, kLayout.stageHeight});
    addImage(makeEntity("HouseAdVideoIcon", &stage, centred({0.f, 150.f}, {72.f, 72.f})), kWhite, false, look_.video);
    addBadge(stage, {{0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {20.f, -20.f}, {56.f, 34.f}}, look_.panel);
    video_.headline = addText(stage, "HouseAdVideoHeadline", centred({0.f, 70.f}, {900.f, 90.f}), "", 64.f, kWhite);
    video_.body = addText(stage, "HouseAdVideoBody", centred({0.f, -60.f}, {900.f, 140.f}), "", 34.f, kWhite);
    Entity& track =
        makeEntity("HouseAdVideoTrack", &root, centred({0.f, -190.f}, {kLayout.barWidth, kLayout.barHeight}));
    addImage(track, kTrack, false, look_.panel);
    fitAcross(track, {kLayout.barWidth, kLayout.barHeight});
    // Anchored and pivoted at the track's left edge with no width, so the bar starts empty and
    // grows to the right as setVideoProgress widens it.
    Entity& fill =
        makeEntity("HouseAdVideoFill", &track, {{0.f, 0.f}, {0.f, 1.f}, {0.f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}});
    addImage(fill, first_.accent, false);
    video_.countdown =
        addText(root, "HouseAdVideoCountdown", {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {160.f, 40.f}, {600.f, 64.f}}, "",
                34.f, kWhite, Text::Align::Left);
    // Skip and Close share this corner, so only one may be active at a time; showVideo and
    // showVideoFinished keep to that.
    const Place corner{{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}, {-160.f, 40.f}, {kLayout.buttonWidth, kLayout.buttonHeight}};
    Entity& skip = addButton(root, kSkipVideo, corner, "Skip", look_.button, guarded(&Actions::skipVideo));
    Entity& close = addButton(root, kCloseVideo, corner, "Close", look_.button, guarded(&Actions::closeVideo));
    video_.root = root;
    video_.stage = stage;
    video_.fill = fill;
    video_.skip = skip;
    video_.close = close;
}

void HouseAdScreens::showVideo(const HouseAd& ad) {
    if (!video_.root) buildVideo();
    video_.stage->getComponent<Image>()->color = ad.background;
    video_.fill->getComponent<Image>()->color = ad.accent;
    video_.headline->text = ad.headline;
    video_.body->text = ad.body;
    // The screen is reused, and a finished video leaves Close active, so both buttons are set back
    // for each new one. The countdown and the bar are left to setVideoProgress.
    video_.skip->setActive(true);
    video_.close->setActive(false);
    show(video_.root);
}

void HouseAdScreens::setVideoProgress(double secondsLeft, double totalSeconds) {
    // Also covers a call before the first showVideo, when there is no label or bar to update.
    if (!video_.root) return;
    // An overrun clock could give a negative time; it counts as zero, so the bar never passes its
    // full width.
    const double left = std::max(0.0, secondsLeft);
    // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when the time is used up.
    video_.countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    // With 5 of 20 seconds left, done is 0.75 and the fill is 720 of 960 wide. A total of zero or
    // less counts as finished, which avoids dividing by it.
    const double done = totalSeconds > 0 ? 1.0 - left / totalSeconds : 1.0;
    video_.fill->getComponent<RectTransform>()->sizeDelta = {float(done) * kLayout.barWidth, 0.f};
}

void HouseAdScreens::showVideoFinished(const Reward* reward) {
    if (!video_.root) return;
    // Zero seconds left of one fills the bar. The call also writes the countdown text, so the
    // final wording has to be set after it.
    setVideoProgress(0.0, 1.0);
    video_.countdown->text = "Reward earned";
    // A null reward leaves the plain message; an amount of 10 and a type of "coins" would give
    // "Reward earned: 10 coins".
    if (reward) video_.countdown->text += ": " + std::to_string(reward->amount) + " " + reward->type;
    video_.skip->setActive(false);
    video_.close->setActive(true);
}

// The finished state stays on the hidden screen until the next showVideo resets the buttons.
void HouseAdScreens::hideVideo() { hide(video_.root); }

}  // namespace platform::ads
