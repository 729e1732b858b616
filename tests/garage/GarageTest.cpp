// The garage as the player uses it: the roster and its arrows, paint swatches, locked cars,
// choosing a car and the fade back to the main menu.
#include <gtest/gtest.h>

#include "garage/ButtonControllerGarage.h"
#include "garage/CarColorHandler.h"
#include "garage/GarageFadeIn.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/core/Lookup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/PrefKeys.h"
#include "support/MenuFixture.h"

namespace {

using namespace testing_support;
using Garage = ButtonControllerGarage;

// Shared helpers for the garage tests. They find entities by name and tap by operation name, so a
// test mostly judges what the screen shows and what the store holds. Preferences that the garage
// should read on opening have to be stored before openGarage() is called.
class GarageScreen : public MenuFixture {
protected:
    // The extra frame lets the scene's first update run before a test looks at it.
    void openGarage() {
        open("Garage");
        runFrames(1);
    }
    // An entity that is not found gives "", which equals neither "button" nor "panel_outline", so
    // a wrong name fails the comparison instead of crashing. An entity that is found must carry an
    // Image.
    std::string spriteOf(const std::string& name) {
        platform::Entity* e = entityNamed(name);
        return e ? e->getComponent<platform::Image>()->sprite.name : "";
    }
    // Reads material slot 0 of the renderer found under the car. The true argument matters for
    // cars that are not on display: the swatch test reads Bettles while the Mustank is shown. The
    // named car must exist.
    platform::Color paintOf(const std::string& car) {
        platform::Entity* e = entityNamed(car);
        return e->getComponentInChildren<platform::MeshRenderer>(true)->materials()[0].color;
    }
    // The car model on display, by name.
    std::string carShown() {
        // Names are joined rather than stopping at the first hit. Two visible models would give
        // "BettlesMustank" and none gives "", so comparing with a single name also proves that no
        // other car is shown.
        std::string out;
        for (const char* name : Garage::kCarNames)
            if (shown(name)) out += name;
        return out;
    }
    // A failed ASSERT_TRUE leaves this helper but not the calling test, which goes on with its
    // failure recorded. The taps follow each other without a frame in between; one frame runs at
    // the end.
    void stepRight(int times) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(clickOperation("ClickRightArrow"));
        runFrames(1);
    }
};

TEST_F(GarageScreen, AnEmptyStoreShowsScoreZeroBettlesChosenAndAllVideoButtons) {
    openGarage();
    EXPECT_EQ(entityNamed("ScoreBoard")->getComponent<platform::Text>()->text, "0");
    EXPECT_EQ(spriteOf("buttonBettles"), "panel_outline");
    for (const char* other : {"buttonMustank", "buttonPontiac", "buttonPolice", "buttonLambo"})
        EXPECT_EQ(spriteOf(other), "button") << other;
    // activeSelf() reads the button's own flag and ignores its parents, so the check holds for
    // cars whose part of the screen is not on display.
    for (const char* video : {"videoButtonMustank", "videoButtonPontiac", "videoButtonPolice", "videoButtonLambo"})
        EXPECT_TRUE(entityNamed(video)->activeSelf()) << video;
    EXPECT_FALSE(shown("InsufficientStarPopup"));
    EXPECT_EQ(carShown(), "Bettles");
}

TEST_F(GarageScreen, StoredChoiceAndUnlocksAreShownOnOpening) {
    struct Case {
        int stored;
        const char* marked;  // "" = none
    };
    // 3 and 4 are valid car indexes and ring their button. 7 and -1 lie outside 0 to 4, and the
    // garage must still open, with no button ringed.
    for (const Case c : {Case{3, "buttonPolice"}, Case{4, "buttonLambo"}, Case{7, ""}, Case{-1, ""}}) {
        SCOPED_TRACE(c.stored);
        store(save::kPlayerNumber, c.stored);
        store(save::kMainScore, 42);
        store(save::kTurnOffVideoButtonPontiac, 1);
        store(save::kTurnOffVideoButtonLambo, 2);  // only 1 unlocks
        openGarage();
        // With marked "" no button name compares equal, so the expected sprite is "button" for the
        // whole row.
        for (const char* button : {"buttonBettles", "buttonMustank", "buttonPontiac", "buttonPolice", "buttonLambo"})
            EXPECT_EQ(spriteOf(button), std::string(button) == c.marked ? "panel_outline" : "button") << button;
        EXPECT_TRUE(entityNamed("videoButtonMustank")->activeSelf());
        EXPECT_FALSE(entityNamed("videoButtonPontiac")->activeSelf());
        EXPECT_TRUE(entityNamed("videoButtonLambo")->activeSelf());
        EXPECT_EQ(entityNamed("ScoreBoard")->getComponent<platform::Text>()->text, "42");
    }
}

// What the player sees: the car on display, its paint, and the swatches ringed on its page.
struct OnDisplay {
    std::string car;
    platform::Color paint;
    // A list rather than a single name, so that two rings at once become a visible failure.
    std::vector<std::string> ringed;
};

// Adds a snapshot of the display and a check of that snapshot against the stored colour and the
// swatch table. The tests take a fresh snapshot after each step, because an older one says nothing
// about the current screen.
class GaragePaint : public GarageScreen {
protected:
    OnDisplay onDisplay() {
        OnDisplay d{carShown(), {}, {}};
        // paintOf() needs an existing entity, so with no car on display the paint stays at its
        // default.
        if (!d.car.empty()) d.paint = paintOf(d.car);
        const auto garage = platform::findComponent<Garage>();
        // swatchMarks and kSwatches run in parallel: mark i belongs to swatch i.
        // activeInHierarchy() also demands active parents, so a mark on a hidden page does not
        // count as ringed.
        for (std::size_t i = 0; i < Garage::kSwatches.size(); ++i)
            if (garage->swatchMarks[i]->activeInHierarchy()) d.ringed.push_back(Garage::kSwatches[i].name);
        return d;
    }
    // The ringed swatch, if any, is the paint the car wears, and the one the next level uses.
    void expectAgreement(const OnDisplay& d) {
        // The fallbacks 195, 0, 0 are the paint of a new game, so the check also works before any
        // colour has been stored.
        const platform::Color32 stored{std::uint8_t(prefs.getInt(save::kRed, 195)),
                                       std::uint8_t(prefs.getInt(save::kGreen, 0)),
                                       std::uint8_t(prefs.getInt(save::kBlue, 0)), 255};
        EXPECT_EQ(d.paint, stored.toColor()) << d.car << " wears the stored paint";
        EXPECT_LE(d.ringed.size(), 1u);
        // No ring is a valid state: the car may wear a paint for which it has no swatch of its
        // own. The colour check above has already run by then.
        if (d.ringed.empty()) return;
        // The ringed name was taken from this same table in onDisplay(), so the search finds its
        // entry.
        for (const Garage::Swatch& s : Garage::kSwatches)
            if (d.ringed[0] == s.name) {
                EXPECT_EQ(s.color.toColor(), d.paint) << s.name;
            }
    }
};

TEST_F(GaragePaint, OpensOnTheChosenCarInItsPaintWithThatSwatchRinged) {
    struct Case {
        int car;                      // stored "playerNumber", -1 none (first case only: the store keeps keys)
        const Garage::Swatch* paint;  // stored "r", "g", "b"; null none (first case only)
        const char* playerColor;      // the last swatch name stored
        const char* shows;
        const char* ringed;  // "" none
    };
    // The rows pick paints by position, so the order of kSwatches matters here: 0 has to stay
    // bettlesYellow, 3 bettlesPink and 12 pontiacYellow, or the expected rings no longer fit.
    const auto& sw = Garage::kSwatches;
    const Case cases[] = {
        {-1, nullptr, "", "Bettles", "bettlesRed"},             // a new game drives the first car in 195, 0, 0
        {0, &sw[0], "bettlesRed", "Bettles", "bettlesYellow"},  // a yellow car rings yellow, whatever the name says
        {2, &sw[12], "pontiacYellow", "Pontiac", "pontiacYellow"},
        {4, &sw[0], "bettlesYellow", "Lambo", ""},  // a paint the Lambo has no swatch for
        {3, &sw[5], "mustankRed", "Police", ""},
        {9, &sw[3], "bettlesPink", "Bettles", "bettlesPink"},  // a foreign car index opens on the first car
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows + std::string(" ") + c.ringed);
        // For -1 the key is left unset instead of storing -1, so the first row exercises the
        // garage's own defaults.
        if (c.car >= 0) store(save::kPlayerNumber, c.car);
        if (c.paint) {
            store(save::kRed, c.paint->color.r);
            store(save::kGreen, c.paint->color.g);
            store(save::kBlue, c.paint->color.b);
        }
        prefs.setString(save::kPlayerColor, c.playerColor);
        // Counted after the test's own writes, so the comparison at the end sees just what opening
        // the garage adds.
        const std::size_t transactions = prefs.transactions();
        openGarage();
        const OnDisplay d = onDisplay();
        EXPECT_EQ(d.car, c.shows);
        // "" has to become an empty list; a list holding one empty string would not equal it.
        EXPECT_EQ(d.ringed,
                  std::string(c.ringed).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.ringed});
        expectAgreement(d);
        EXPECT_TRUE(shown(std::string("SwatchPage") + c.shows)) << "the page of the car on display";
        EXPECT_TRUE(shown(std::string("button") + c.shows));
        EXPECT_EQ(prefs.transactions(), transactions) << "opening the garage writes nothing";
    }
}

// Walks through a mix of taps and checks the agreement after each one, so a ring that is wrong for
// a single step is caught even if a later tap would repair it.
TEST_F(GaragePaint, PagingAndPaintingKeepTheCarAndTheRingInAgreement) {
    // The walk paints the Mustank, and a locked car refuses its swatches.
    store(save::kTurnOffVideoButtonMustank, 1);
    openGarage();
    // The car index after each tap is 0, 1, 1, 0, 0, 1, 2, 1. The walk therefore ends on the
    // Mustank, with the white last chosen on Bettles.
    const char* taps[] = {"BettlesBlueButtonClick",  "ClickRightArrow", "MustankBlackButtonClick", "ClickLeftArrow",
                          "BettlesWhiteButtonClick", "ClickRightArrow", "ClickRightArrow",         "ClickLeftArrow"};
    for (const char* tap : taps) {
        SCOPED_TRACE(tap);
        ASSERT_TRUE(clickOperation(tap));
        runFrames(1);
        expectAgreement(onDisplay());
    }
    EXPECT_EQ(onDisplay().car, "Mustank");
    EXPECT_TRUE(onDisplay().ringed.empty()) << "white is no Mustank paint";
}

TEST_F(GarageScreen, ArrowsStepModelPageAndButtonsTogetherAndStopAtTheEnds) {
    openGarage();
    EXPECT_FALSE(shown("LeftArrow"));
    EXPECT_TRUE(shown("RightArrow"));
    const char* pages[] = {"SwatchPageBettles", "SwatchPageMustank", "SwatchPagePontiac", "SwatchPagePolice",
                           "SwatchPageLambo"};
    for (int car = 1; car <= 4; ++car) {
        stepRight(1);
        EXPECT_EQ(carShown(), Garage::kCarNames[std::size_t(car)]);
        // Checks the four other pages as well, so a page left open after a step fails.
        for (int p = 0; p < 5; ++p) EXPECT_EQ(shown(pages[p]), p == car) << pages[p];
        EXPECT_TRUE(shown("LeftArrow"));
        EXPECT_EQ(shown("RightArrow"), car != 4);
    }
    // Past the end nothing moves (pressed from code: the hidden arrow cannot be tapped).
    auto garage = platform::findComponent<Garage>();
    garage->ClickRightArrow();
    EXPECT_EQ(garage->playerNumber, 4);
    EXPECT_TRUE(shown("SwatchPageLambo"));
    // Four taps lead from car 4 to car 0. The other two are surplus and may find the left arrow
    // hidden, so the result of clickOperation() is not asserted.
    for (int i = 0; i < 6; ++i) clickOperation("ClickLeftArrow");
    runFrames(1);
    EXPECT_EQ(garage->playerNumber, 0);
    EXPECT_EQ(carShown(), "Bettles");
    EXPECT_FALSE(shown("LeftArrow"));
}

TEST_F(GarageScreen, ASwatchPaintsTheCarOnDisplayAndStoresItsColour) {
    store(save::kTurnOffVideoButtonMustank, 1);
    openGarage();
    stepRight(1);
    // Taken after stepping away, when Bettles is already hidden, so a later difference could come
    // from the swatch tap alone.
    const platform::Color bettlesBefore = paintOf("Bettles");
    ASSERT_TRUE(clickOperation("MustankSkyButtonClick"));
    EXPECT_EQ(prefs.getString(save::kPlayerColor), "mustankSky");
    EXPECT_EQ(prefs.getInt(save::kRed), 2);
    EXPECT_EQ(prefs.getInt(save::kGreen), 163);
    EXPECT_EQ(prefs.getInt(save::kBlue), 142);
    // Zero unsaved changes right after the tap means the tap committed its values itself and does
    // not rely on a later save.
    EXPECT_EQ(prefs.unsavedCount(), 0u);
    EXPECT_EQ(paintOf("Mustank"), (platform::Color32{2, 163, 142, 255}.toColor()));
    EXPECT_EQ(paintOf("Bettles"), bettlesBefore) << "a hidden car is not painted";
}

// Sees the store while the swatch's colour event is delivered, after the car's paint handler.
struct StoreAtColourEvent {
    platform::PreferenceStore* prefs;
    std::string playerColor;
    // -1 cannot be a colour channel. It means the event was not seen, or that the red key was
    // still unset when it was.
    int red = -1;
    // The colour passed in is ignored; what counts is the state of the store at this moment.
    void seen(platform::Color32) {
        playerColor = prefs->getString(save::kPlayerColor);
        red = prefs->getInt(save::kRed, -1);
    }
};

// The colour and the swatch name are written at different moments of the tap, as the next test
// shows, yet they must reach the store together. The difference of 1 proves that both writes share
// a transaction.
TEST_F(GarageScreen, ASwatchTapIsSavedAsOneTransaction) {
    openGarage();
    const std::size_t before = prefs.transactions();
    ASSERT_TRUE(clickOperation("BettlesBlueButtonClick"));
    EXPECT_EQ(prefs.transactions() - before, 1u) << "a kill must never keep a colour without its swatch";
    EXPECT_EQ(prefs.getString(save::kPlayerColor), "bettlesBlue");
    EXPECT_EQ(prefs.getInt(save::kBlue), 144);
}

TEST_F(GarageScreen, ASwatchStoresTheColourFirstAndItsNameAfter) {
    openGarage();
    StoreAtColourEvent watcher{&prefs};
    // Subscribed after the garage has opened, when the car's own handler is already registered.
    // The check on red counts on that handler running first.
    Garage::OnActionChangeColor.subscribe(&watcher, &StoreAtColourEvent::seen);
    ASSERT_TRUE(clickOperation("BettlesPinkButtonClick"));
    // The event is static and outlives this test, while the watcher is a local. Left subscribed, a
    // later raise would call into a dead object.
    Garage::OnActionChangeColor.unsubscribe(&watcher, &StoreAtColourEvent::seen);
    EXPECT_EQ(watcher.red, 198) << "the paint handler has stored the colour when the event is out";
    EXPECT_EQ(watcher.playerColor, "") << "the swatch name is stored after the event";
    EXPECT_EQ(prefs.getString(save::kPlayerColor), "bettlesPink");
}

// The taps themselves succeed, since the locked car's buttons can be pressed. The refusal is seen
// in what does not follow: no stored colour, no new choice, no ring and no change of scene.
TEST_F(GarageScreen, ALockedCarRefusesSwatchesAndSelection) {
    store(save::kPlayerNumber, 0);
    openGarage();
    stepRight(1);
    ASSERT_TRUE(clickOperation("MustankRedButtonClick"));
    ASSERT_TRUE(clickOperation("SelectMustank"));
    // Gives a fade that had started by mistake time to run, so that still being in the garage
    // afterwards means something.
    runFrames(90);
    EXPECT_EQ(prefs.getString(save::kPlayerColor), "");
    // The fallback -1 tells a key that was not written from a stored red of 0.
    EXPECT_EQ(prefs.getInt(save::kRed, -1), -1);
    EXPECT_EQ(prefs.getInt(save::kPlayerNumber), 0);
    EXPECT_EQ(spriteOf("buttonMustank"), "button");
    EXPECT_EQ(engine.scenes().activeName(), "Garage");
}

// No unlock key is stored, so the other cars stay locked, and Bettles must not depend on any of
// them.
TEST_F(GarageScreen, BettlesSwatchesWorkWhateverElseIsLocked) {
    openGarage();
    ASSERT_TRUE(clickOperation("BettlesPinkButtonClick"));
    EXPECT_EQ(prefs.getString(save::kPlayerColor), "bettlesPink");
    EXPECT_EQ(prefs.getInt(save::kRed), 198);
    EXPECT_EQ(prefs.getInt(save::kGreen), 99);
    EXPECT_EQ(prefs.getInt(save::kBlue), 214);
}

TEST_F(GarageScreen, SelectingStoresTheCarFirstThenFadesOutAndLoadsTheMenuAfterOneSecond) {
    store(save::kTurnOffVideoButtonPolice, 1);
    openGarage();
    // Three steps from Bettles, index 0, reach Police, index 3, which is the number expected in
    // the store below.
    stepRight(3);
    ASSERT_TRUE(clickOperation("SelectPolice"));
    EXPECT_EQ(prefs.getInt(save::kPlayerNumber), 3) << "stored before the fade starts";
    EXPECT_EQ(spriteOf("buttonPolice"), "panel_outline");
    EXPECT_EQ(spriteOf("buttonBettles"), "button");
    EXPECT_TRUE(shown("FadeOut"));
    runFrames(11, 0.09);  // 0.99 s of fade
    EXPECT_EQ(engine.scenes().activeName(), "Garage");
    runFrames(1, 0.09);  // passes 1 s
    EXPECT_EQ(engine.scenes().activeName(), "SplashScene");
}

TEST_F(GarageScreen, LeavingDuringTheFadeKeepsTheChoice) {
    store(save::kTurnOffVideoButtonLambo, 1);
    openGarage();
    stepRight(4);
    ASSERT_TRUE(clickOperation("SelectLambo"));
    // Part of the fade has run, but not the second it needs, so it is the back button that leaves
    // the garage.
    runFrames(10);
    ASSERT_TRUE(clickOperation("BackButton"));
    EXPECT_EQ(afterFrame(), "SplashScene");
    EXPECT_EQ(prefs.getInt(save::kPlayerNumber), 4);
}

TEST_F(GarageScreen, VideoButtonsDoNothingWhileNoVideoIsAvailable) {
    openGarage();
    stepRight(1);
    ASSERT_TRUE(clickOperation("ClickVideoAdsMustank"));
    runSeconds(1.0);
    EXPECT_TRUE(entityNamed("videoButtonMustank")->activeSelf());
    EXPECT_EQ(prefs.getInt(save::kTurnOffVideoButtonMustank), 0);
    // No request may stay pending, or a video finished later could be credited to this car.
    EXPECT_FALSE(platform::findComponent<Garage>()->pendingVideoCar());
}

// Paint component on its own: only enabled cars listen, and a colour that cannot be applied is
// still stored.
class Paint : public MenuFixture {};

// Raises the colour event directly, without a garage scene, at three cars: one normal, one
// inactive, and one whose paint index lies beyond its materials.
TEST_F(Paint, OnlyEnabledCarsArePaintedAndEveryColourIsStored) {
    CarColorHandler* shownCar = nullptr;
    CarColorHandler* hiddenCar = nullptr;
    CarColorHandler* bare = nullptr;
    loadScene("PaintFixture", [&](platform::Scene& s) {
        // carMaterial is not assigned here although it is read further down: the handler finds the
        // renderer on its own.
        auto make = [&](const char* name, std::size_t materials) {
            platform::Entity& e = s.createEntity(name);
            e.addComponent<platform::MeshRenderer>(nullptr, std::vector<platform::Material>(materials));
            return &e.addComponent<CarColorHandler>();
        };
        shownCar = make("Shown", 4);
        hiddenCar = make("Hidden", 4);
        hiddenCar->entity().setActive(false);
        bare = make("OutOfRange", 1);
        // With one material the valid index is 0, so 3 points outside. The colour must then be
        // dropped for this car rather than put on slot 0, which the check below finds unchanged.
        bare->CarPaintIndex = 3;
    });
    Garage::OnActionChangeColor.raise({10, 20, 30, 255});
    EXPECT_EQ(shownCar->carMaterial->materials()[0].color, (platform::Color32{10, 20, 30, 255}.toColor()));
    EXPECT_EQ(hiddenCar->getComponent<platform::MeshRenderer>()->materials()[0].color, platform::Color{});
    EXPECT_EQ(bare->getComponent<platform::MeshRenderer>()->materials()[0].color, platform::Color{});
    EXPECT_EQ(prefs.getInt(save::kRed), 10);
    EXPECT_EQ(prefs.getInt(save::kGreen), 20);
    EXPECT_EQ(prefs.getInt(save::kBlue), 30);
    // Handlers register with a static event, so they have to deregister when their scene goes, or
    // the next raise would reach destroyed components.
    engine.scenes().unloadAll();
    EXPECT_FALSE(Garage::OnActionChangeColor.hasSubscribers()) << "a left scene leaves no handler behind";
}

// fadeDuration acts as a speed: the overlay is gone after about 1 / rate seconds, so 2 halves the
// time instead of doubling it.
TEST_F(Paint, GarageFadeInRateSetsItsLength) {
    struct Case {
        float rate;
        // 1 / rate plus 0.05 s of margin. For rate 2 that is 0.55, so the overlay is checked as
        // visible at 0.45 s and hidden at 0.55 s.
        double hiddenBy;
    };
    for (const Case c : {Case{1.f, 1.05}, Case{2.f, 0.55}}) {
        platform::Entity* overlay = nullptr;
        loadScene("FadeInFixture", [&](platform::Scene& s) {
            overlay = &s.createEntity("Overlay");
            auto& image = overlay->addComponent<platform::Image>();
            // The fade sits on an entity of its own, so hiding the overlay does not switch off the
            // component that drives it.
            auto& fade = s.createEntity("Fade").addComponent<GarageFadeIn>();
            fade.imgFade = &image;
            fade.objFade = overlay;
            fade.fadeDuration = c.rate;
        });
        EXPECT_TRUE(overlay->activeSelf());
        runSeconds(c.hiddenBy - 0.1);
        EXPECT_TRUE(overlay->activeSelf()) << c.rate;
        runSeconds(0.1);
        EXPECT_FALSE(overlay->activeSelf()) << c.rate;
    }
}

}  // namespace

namespace {

// The garage with a scripted ad network: a car unlocks only when its video is watched to the end.
class GarageVideo : public GarageScreen {
protected:
    // Adds the ad system in the constructor, before a test opens the garage. The engine belongs to
    // the base fixture and exists by then.
    GarageVideo() : ads(engine.addSystem<platform::ads::ScriptedAds>()) {}
    platform::ads::ScriptedAds& ads;

    // Both the preference and the vendor's readiness are set before the garage opens. Afterwards a
    // video is showing and waits for the test to end it through ads.
    void tapMustankVideo() {
        store(save::kActivateGarageVideoButtons, 1);
        ads.setVendorReady(true);
        openGarage();
        stepRight(1);
        ASSERT_TRUE(clickOperation("ClickVideoAdsMustank"));
    }
    // Needs both signs, the hidden button and the stored key. Between the save and the button's
    // removal half a second later it is still false.
    bool mustankUnlocked() {
        return !entityNamed("videoButtonMustank")->activeSelf() && prefs.getInt(save::kTurnOffVideoButtonMustank) == 1;
    }
};

TEST_F(GarageVideo, OnlyAVideoWatchedToTheEndUnlocksItsCar) {
    using platform::ads::ShowResult;
    struct Case {
        ShowResult result;
        bool unlocks;
    };
    for (const Case c :
         {Case{ShowResult::Finished, true}, Case{ShowResult::Skipped, false}, Case{ShowResult::Failed, false}}) {
        SCOPED_TRACE(int(c.result));
        // The store survives from case to case, so the unlock earned by the Finished case is
        // undone before the next one.
        prefs.setInt(save::kTurnOffVideoButtonMustank, 0);
        tapMustankVideo();
        EXPECT_EQ(ads.count("vendor.show"), 1u);
        // Set to 0 after the tap, because the helper stored 1. A 1 read later must then have come
        // from the reward.
        prefs.setInt(save::kActivateGarageVideoButtons, 0);
        const std::size_t before = prefs.transactions();
        ads.finishShow(c.result);
        runFrames(1);  // the result arrives
        EXPECT_EQ(prefs.getInt(save::kTurnOffVideoButtonMustank), c.unlocks ? 1 : 0) << "saved at once";
        if (c.unlocks) {
            EXPECT_EQ(prefs.transactions() - before, 1u) << "with the reward's own key, in one transaction";
            EXPECT_EQ(prefs.getInt(save::kActivateGarageVideoButtons), 1);
            EXPECT_EQ(prefs.unsavedCount(), 0u);
        }
        // 0.4 s and then 0.2 s put the checks on either side of the half-second delay.
        runSeconds(0.4);
        EXPECT_FALSE(mustankUnlocked()) << "the button goes half a second later";
        runSeconds(0.2);
        EXPECT_EQ(mustankUnlocked(), c.unlocks);
        // Clears the recorded calls, so the next case again expects a count of exactly 1.
        ads.calls.clear();
    }
}

TEST_F(GarageVideo, TheCarIsSavedTheMomentTheVideoEndsBeforeItsClose) {
    tapMustankVideo();
    prefs.setInt(save::kActivateGarageVideoButtons, 0);
    const std::size_t before = prefs.transactions();
    // Earning the reward and closing the video are separate events; finishShow() further down
    // delivers the close.
    ads.earnShow();  // "Reward earned" is up; the player has not closed it yet
    runFrames(1);
    EXPECT_EQ(prefs.getInt(save::kTurnOffVideoButtonMustank), 1);
    EXPECT_EQ(prefs.getInt(save::kActivateGarageVideoButtons), 1);
    EXPECT_EQ(prefs.transactions() - before, 1u) << "one transaction with the reward's own key";
    EXPECT_EQ(prefs.unsavedCount(), 0u);
    // 0.6 s would be enough for the half-second delay if game time were running.
    runSeconds(0.6);
    EXPECT_TRUE(entityNamed("videoButtonMustank")->activeSelf()) << "the game stands still under the video";
    const std::size_t afterUnlock = prefs.transactions();
    ads.finishShow(platform::ads::ShowResult::Finished);
    runSeconds(0.6);
    EXPECT_TRUE(mustankUnlocked()) << "its button goes half a second after the close";
    EXPECT_EQ(prefs.transactions(), afterUnlock) << "the close grants nothing twice";
}

TEST_F(GarageVideo, LeavingRightAfterAWatchedVideoKeepsTheCar) {
    tapMustankVideo();
    ads.finishShow(platform::ads::ShowResult::Finished);
    // One frame delivers the result but is far too short for the button to go, so the unlock must
    // already be in the store when the scene is left.
    runFrames(1);
    ASSERT_TRUE(clickOperation("BackButton"));
    EXPECT_EQ(afterFrame(), "SplashScene");
    EXPECT_EQ(prefs.getInt(save::kTurnOffVideoButtonMustank), 1);
}

TEST_F(GarageVideo, NoVideoToShowUnlocksNothing) {
    // The same preference is set as in the successful tests, so the vendor not being ready is what
    // makes the difference.
    store(save::kActivateGarageVideoButtons, 1);
    ads.setVendorReady(false);
    openGarage();
    stepRight(1);
    ASSERT_TRUE(clickOperation("ClickVideoAdsMustank"));
    runSeconds(1.0);
    EXPECT_FALSE(mustankUnlocked());
    EXPECT_EQ(ads.count("vendor.show"), 0u);
}

// The garage is not reopened between the unlock and its use, so the open screen itself must accept
// the car's swatches and its selection.
TEST_F(GarageVideo, AnUnlockedCarCanBePaintedAndChosenAtOnce) {
    tapMustankVideo();
    ads.finishShow(platform::ads::ShowResult::Finished);
    runSeconds(0.6);
    ASSERT_TRUE(mustankUnlocked());
    ASSERT_TRUE(clickOperation("MustankGreenButtonClick"));
    EXPECT_EQ(prefs.getString(save::kPlayerColor), "mustankGreen");
    ASSERT_TRUE(clickOperation("SelectMustank"));
    EXPECT_EQ(prefs.getInt(save::kPlayerNumber), 1);
}

TEST_F(GarageVideo, ChoosingBettlesAsksForAVendorVideoThatUnlocksNothing) {
    tapMustankVideo();
    // The skipped video accounts for the first vendor.show and leaves the Mustank locked. Choosing
    // Bettles adds the second, whose Finished result must not be credited to the Mustank asked for
    // earlier.
    ads.finishShow(platform::ads::ShowResult::Skipped);
    runFrames(1);
    ASSERT_TRUE(clickOperation("ClickLeftArrow"));
    ASSERT_TRUE(clickOperation("SelectBettles"));
    EXPECT_EQ(ads.count("vendor.show"), 2u);
    ads.finishShow(platform::ads::ShowResult::Finished);
    // Longer than the half-second button delay but shorter than the one-second fade, so the
    // garage's entities can still be looked up.
    runSeconds(0.8);
    EXPECT_FALSE(mustankUnlocked());
    EXPECT_EQ(prefs.getInt(save::kPlayerNumber), 0);
}

TEST_F(GarageVideo, SelectingOtherCarsAsksForNoVideo) {
    store(save::kTurnOffVideoButtonPontiac, 1);
    // With the vendor ready, a count of 0 means that no video was asked for, not that none could
    // be shown.
    ads.setVendorReady(true);
    openGarage();
    stepRight(2);
    ASSERT_TRUE(clickOperation("SelectPontiac"));
    EXPECT_EQ(ads.count("vendor.show"), 0u);
}

}  // namespace
