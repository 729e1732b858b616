// Pages: menu (Play, Garage, Settings, and Quit where quitting makes sense), settings (sound,
// music, graphics, control layout, keys), rating prompt, instructor choice; a black overlay fades
// out as the menu opens.
#include "menus/SplashScene.h"

#include "characters/CharSelectionController.h"
#include "characters/Instructors.h"
#include "content/CarModels.h"
#include "content/InputBindings.h"
#include "content/KitModels.h"
#include "level/ControlLayout.h"
#include "menus/ButtonControllerControls.h"
#include "menus/ButtonControllerSplash.h"
#include "menus/ControlsPage.h"
#include "menus/GraphicsChoiceButton.h"
#include "menus/StartupFadeOut.h"
#include "menus/StreetLoop.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/ui/FitInParent.h"
#include "shared/MenuSprites.h"
#include "shared/MenuWidgets.h"
#include "vehicle/CarAIControlSplash.h"
#include "vehicle/CarFactory.h"
#include "vehicle/CarTuning.h"

namespace menus {
namespace {

using namespace shared::ui;

constexpr float kFadeSpeed = 2.5f;
const Vec2 kWideButton{420.f, 110.f};
const Vec2 kIconButton{110.f, 110.f};

// Builds the opening page and hands its buttons to both controllers: menu receives the clicks,
// chars keeps the button entities. The page is returned still active, unlike the settings and
// ratings pages.
Entity& buildMenuPage(Scene& scene, Entity& root, ButtonControllerSplash& menu, CharSelectionController& chars) {
    Entity& splash = page(scene, root, "SplashPage");
    shadowedText(scene, splash, "Title", {{0.5f, 0.82f}, {0.f, 0.f}, {1000.f, 120.f}}, "KERBSIDE",
                 kTheme.titleSize * 1.3f);
    shadowedText(scene, splash, "Subtitle", {{0.5f, 0.71f}, {0.f, 0.f}, {1000.f, 50.f}}, "CAR PARKING",
                 kTheme.headingSize * 0.8f, kTheme.button);

    // A box is an anchor as a fraction of the parent, an offset from that anchor, then a size.
    // Fractions count upwards, so PLAY at 0.54 sits above GARAGE at 0.32.
    auto& play = button(scene, splash, "PlayButton", {{0.5f, 0.54f}, {0.f, 0.f}, {480.f, 140.f}},
                        shared::sprites::kButton, kTheme.button, "PLAY", kTheme.headingSize * 1.2f);
    onClick(play, "clickOnPlay", menu, &ButtonControllerSplash::clickOnPlay);
    auto& garage = button(scene, splash, "GarageButton", {{0.5f, 0.32f}, {0.f, 0.f}, kWideButton},
                          shared::sprites::kButton, kTheme.secondary, "GARAGE", kTheme.buttonTextSize, kTheme.text);
    onClick(garage, "clickOnGarage", menu, &ButtonControllerSplash::clickOnGarage);
    // Where quitting is not possible no button is made and chars.quitButton is left unset, so code
    // that uses it has to allow for an empty reference.
    if (platform::Engine::canQuit()) {
        auto& quit = button(scene, splash, "QuitButton", {{0.5f, 0.14f}, {0.f, 0.f}, {300.f, 70.f}},
                            shared::sprites::kButton, kTheme.backdrop, "QUIT", kTheme.bodySize, kTheme.text);
        onClick(quit, "clickOnQuit", menu, &ButtonControllerSplash::clickOnQuit);
        chars.quitButton = &quit.entity();
    }
    // Anchored to the top right corner and pulled in by 90 each way, so it keeps its distance from
    // the corner on a screen of another shape.
    auto& settings = button(scene, splash, "SettingsButton", {{1.f, 1.f}, {-90.f, -90.f}, kIconButton},
                            shared::sprites::kSettings, kTheme.text);
    onClick(settings, "clickOnSettings", menu, &ButtonControllerSplash::clickOnSettings);

    chars.playButton = &play.entity();
    chars.garageButton = &garage.entity();
    chars.settingsButton = &settings.entity();
    return splash;
}

// Builds the settings page, wires its controls and gives menu the buttons and sprite pairs it
// works with. The page is switched off before it is returned.
Entity& buildSettingsPage(Scene& scene, Entity& root, ButtonControllerSplash& menu) {
    Entity& settings = page(scene, root, "SettingsPage");
    image(scene, settings, "Panel", {{0.5f, 0.54f}, {0.f, 0.f}, {900.f, 580.f}}, shared::sprites::kPanel, kTheme.panel);
    text(scene, settings, "Heading", {{0.5f, 0.85f}, {0.f, 0.f}, {800.f, 70.f}}, "SETTINGS", kTheme.headingSize);

    // Puts a label 200 left of the centre line. The matching control is placed 180 to the right
    // with the same y typed again, so moving a row means changing both numbers.
    auto row = [&](const char* name, const char* label, float y) {
        text(scene, settings, std::string(name) + "Label", {{0.5f, y}, {-200.f, 0.f}, {360.f, 60.f}}, label);
    };
    row("Sound", "SOUND", 0.715f);
    auto& sound = button(scene, settings, "SoundToggle", {{0.5f, 0.715f}, {180.f, 0.f}, kIconButton},
                         shared::sprites::kSoundOn, kTheme.text);
    onClick(sound, "clickSound", menu, &ButtonControllerSplash::clickSound);
    row("Music", "MUSIC", 0.555f);
    auto& music = button(scene, settings, "MusicToggle", {{0.5f, 0.555f}, {180.f, 0.f}, kIconButton},
                         shared::sprites::kMusicOn, kTheme.text);
    onClick(music, "clickMusic", menu, &ButtonControllerSplash::clickMusic);
    row("Graphics", "GRAPHICS", 0.41f);
    // "AUTO" is only the text at build time: GraphicsChoiceButton::onStart replaces it with the
    // stored choice in capitals.
    auto& graphics = button(scene, settings, "GraphicsChoice", {{0.5f, 0.41f}, {180.f, 0.f}, {240.f, 70.f}},
                            shared::sprites::kButton, kTheme.secondary, "AUTO", kTheme.bodySize, kTheme.text);
    auto& choice = graphics.entity().addComponent<GraphicsChoiceButton>();
    // The label child is looked up by the button's name plus "Label", so renaming the button means
    // changing this string too.
    choice.label = graphics.entity().findChild("GraphicsChoiceLabel")->getComponent<platform::Text>();
    // This click goes to the component on the button itself, not to menu as the page's other
    // clicks do.
    onClick(graphics, "clickGraphics", choice, &GraphicsChoiceButton::clickGraphics);

    text(scene, settings, "ControlsLabel", {{0.5f, 0.32f}, {0.f, 0.f}, {800.f, 50.f}}, level::kLayoutHeading,
         kTheme.bodySize, kTheme.dimText);
    // The two layout buttons start as a pair with the left one lit; their captions are entries 0
    // and 1 of the shared layout names, so left must stay the first layout.
    auto& left =
        button(scene, settings, "SelectLeft", {{0.5f, 0.215f}, {-160.f, 0.f}, {280.f, 90.f}},
               shared::sprites::kSelectOn, kTheme.secondary, level::kLayoutNames[0], kTheme.bodySize, kTheme.text);
    onClick(left, "clickSelectLeft", menu, &ButtonControllerSplash::clickSelectLeft);
    auto& right =
        button(scene, settings, "SelectRight", {{0.5f, 0.215f}, {160.f, 0.f}, {280.f, 90.f}},
               shared::sprites::kSelectOff, kTheme.secondary, level::kLayoutNames[1], kTheme.bodySize, kTheme.text);
    onClick(right, "clickSelectRight", menu, &ButtonControllerSplash::clickSelectRight);

    auto& back = backButton(scene, settings, "SettingsBack");
    onClick(back, "clickOnSettingsBack", menu, &ButtonControllerSplash::clickOnSettingsBack);

    // menu can only be filled in here, once all four buttons exist; each on sprite is paired with
    // its off sprite below.
    menu.sound = &sound;
    menu.music = &music;
    menu.selectLeft = &left;
    menu.selectRight = &right;
    menu.sound_on = {shared::sprites::kSoundOn};
    menu.sound_off = {shared::sprites::kSoundOff};
    menu.music_on = {shared::sprites::kMusicOn};
    menu.music_off = {shared::sprites::kMusicOff};
    menu.select_on = {shared::sprites::kSelectOn};
    menu.select_off = {shared::sprites::kSelectOff};
    settings.setActive(false);
    return settings;
}

// Builds the rating prompt as a panel over a dimmed screen, with one button to rate and one to put
// it off. Like the settings page, it is returned switched off.
Entity& buildRatingsPage(Scene& scene, Entity& root, ButtonControllerSplash& menu) {
    Entity& ratings = page(scene, root, "RatingsPage");
    // Black at 0.55 alpha leaves what lies behind the prompt faintly visible.
    fill(scene, ratings, "Dim", {0.f, 0.f, 0.f, 0.55f});
    image(scene, ratings, "Panel", {{0.5f, 0.52f}, {0.f, 0.f}, {760.f, 440.f}}, shared::sprites::kPanel, kTheme.panel);
    text(scene, ratings, "Heading", {{0.5f, 0.72f}, {0.f, 0.f}, {700.f, 70.f}}, "ENJOYING KERBSIDE?",
         kTheme.headingSize);
    // Five stars centred on the middle one: i - 2 gives offsets of -180, -90, 0, 90 and 180, and a
    // width of 76 leaves gaps of 14.
    for (int i = 0; i < 5; ++i)
        image(scene, ratings, "Star" + std::to_string(i + 1), {{0.5f, 0.58f}, {(i - 2) * 90.f, 0.f}, {76.f, 76.f}},
              shared::sprites::kStar, kTheme.star);
    text(scene, ratings, "Body", {{0.5f, 0.46f}, {0.f, 0.f}, {700.f, 50.f}}, "TELL US WITH A RATING IN THE STORE",
         kTheme.bodySize * 0.8f, kTheme.dimText);
    // The two buttons mirror each other at -150 and 150; being 260 wide, they leave a gap of 40
    // between them.
    auto& rate = button(scene, ratings, "RateButton", {{0.5f, 0.34f}, {-150.f, 0.f}, {260.f, 100.f}},
                        shared::sprites::kButton, kTheme.button, "RATE");
    onClick(rate, "clickOnRateUs", menu, &ButtonControllerSplash::clickOnRateUs);
    auto& later = button(scene, ratings, "LaterButton", {{0.5f, 0.34f}, {150.f, 0.f}, {260.f, 100.f}},
                         shared::sprites::kButton, kTheme.secondary, "LATER", kTheme.buttonTextSize, kTheme.text);
    onClick(later, "RatingsBack", menu, &ButtonControllerSplash::RatingsBack);
    later.goesBack = true;
    ratings.setActive(false);
    return ratings;
}

// Builds the instructor choice from one table row per instructor. It does not switch its page off,
// unlike the settings and ratings builders, so the first visible state is not decided here.
Entity& buildInstructorPage(Scene& scene, Entity& root, CharSelectionController& chars) {
    Entity& choice = page(scene, root, "CharSelectionPage");
    fill(scene, choice, "Backdrop", {0.05f, 0.08f, 0.16f, 0.96f});
    text(scene, choice, "Heading", {{0.5f, 0.86f}, {0.f, 0.f}, {1100.f, 70.f}}, "CHOOSE YOUR DRIVING INSTRUCTOR",
         kTheme.headingSize);
    using Handler = void (CharSelectionController::*)();
    // Pointers to members let one loop fill the controller's separately named fields for each
    // instructor.
    struct Row {
        Handler handler;
        const char* operation;
        platform::Ref<platform::Button> CharSelectionController::*button;
        platform::Sprite CharSelectionController::*on;
        platform::Sprite CharSelectionController::*off;
    };
    // Row order must match kInstructorNames and kPortraits, because the loop below uses the same
    // index for all three. A larger kInstructorCount needs new rows too, since entries without an
    // initializer would hold null pointers.
    const Row rows[characters::kInstructorCount] = {
        {&CharSelectionController::SelectMartha, "SelectMartha", &CharSelectionController::btnMartha,
         &CharSelectionController::marthaOn, &CharSelectionController::marthaOff},
        {&CharSelectionController::SelectFridge, "SelectFridge", &CharSelectionController::btnFridge,
         &CharSelectionController::fridgeOn, &CharSelectionController::fridgeOff},
        {&CharSelectionController::SelectAnna, "SelectAnna", &CharSelectionController::btnAnna,
         &CharSelectionController::annaOn, &CharSelectionController::annaOff},
        {&CharSelectionController::SelectChris, "SelectChris", &CharSelectionController::btnChris,
         &CharSelectionController::chrisOn, &CharSelectionController::chrisOff},
    };
    // The four portraits in a row, drawn smaller on a screen too narrow for them.
    const Vec2 rowSize{3.f * 290.f + 260.f, 0.f};
    // The width is 1130: three steps of 290 between the four centres, plus 260 for the name
    // labels, which are wider than the 250 portraits.
    Entity& row = node(scene, choice, "Instructors", {{0.5f, 0.5f}, {0.f, 0.f}, {rowSize.x, 440.f}});
    auto& fit = row.addComponent<platform::FitInParent>();
    fit.size = rowSize;
    fit.margin = {20.f, 0.f};
    for (int i = 0; i < characters::kInstructorCount; ++i) {
        const std::string name = characters::kInstructorNames[std::size_t(i)];
        // Offsets come out as -435, -145, 145 and 435; the outer labels reach 130 further, to 565,
        // which is exactly half of the row's width.
        const float x = (float(i) - 1.5f) * 290.f;
        auto& b = button(scene, row, "btn" + name, {{0.5f, 0.5f}, {x, 30.f}, {250.f, 330.f}},
                         shared::sprites::kPortraits[i], kTheme.text);
        onClick(b, rows[i].operation, chars, rows[i].handler);
        text(scene, row, name + "Name", {{0.5f, 0.5f}, {x, -185.f}, {260.f, 60.f}}, name, kTheme.buttonTextSize);
        // Member access and indexing bind tighter than .*, so this reads the pointer from the row
        // first and then applies it to chars.
        chars.*rows[i].button = &b;
        chars.*rows[i].on = {shared::sprites::kPortraits[i]};
        chars.*rows[i].off = {shared::sprites::kPortraits[i]};
    }
    return choice;
}

// The street behind the menu: the backdrop kit, a few parked cars and two computer cars that
// drive down it, one each way, and come round again.
void buildStreet(Scene& scene) {
    Entity& sun = scene.createEntity("Sun");
    sun.transform().setEulerAngles({40.f, 30.f, 0.f});
    sun.addComponent<platform::Light>();
    Entity& street = scene.createEntity("Street");
    platform::addModel(street, content::models::menuBackdrop());
    // The ground slab is 1 thick and centred at -0.5, which puts its top at y = 0, the height the
    // cars are placed at. Its 90 of length covers z from -45 to 45, beyond both ends of the drive.
    street.addComponent<platform::BoxCollider>(platform::Vec3{40.f, 1.f, 90.f}, platform::Vec3{0.f, -0.5f, 0.f});

    struct Parked {
        platform::Vec3 position;
        float yaw;
        int car;  // player car index, or -1 - traffic variant
    };
    // Zero already means player car 0, so traffic variants start at -1: the entry -3 stands for
    // variant 2.
    const Parked parked[] = {
        {{-3.6f, 0.f, -12.f}, 0.f, -1}, {{-3.6f, 0.f, -4.f}, 0.f, 0},  {{-3.6f, 0.f, 6.f}, 0.f, -3},
        {{3.6f, 0.f, -9.f}, 180.f, 4},  {{3.6f, 0.f, 1.f}, 180.f, -2}, {{3.6f, 0.f, 11.f}, 180.f, 3},
    };
    // Parked cars are a placed model only; they do not go through buildCar and get no driver.
    for (const Parked& p : parked) {
        Entity& car = scene.createEntity("ParkedCar");
        car.transform().setPosition(p.position);
        car.transform().setEulerAngles({0.f, p.yaw, 0.f});
        const content::CarModel& model =
            p.car >= 0 ? content::models::playerCar(p.car) : content::models::trafficCar(-1 - p.car);
        content::models::addCarVisual(car, model);
    }

    struct Driver {
        const char* tuning;
        int looks;  // traffic variant
        platform::Vec3 start;
        float yaw;
        // With 68 the first car runs from z = -32 to 36 and the second from 36 to -32, so each
        // covers the same stretch in its own lane.
        float distance;  // driven before it comes round again
    };
    // Each car starts and ends out of sight, behind the camera or far down the street, so none
    // appears or vanishes in view.
    const Driver drivers[] = {{"hatchback", 0, {-1.4f, 0.f, -32.f}, 0.f, 68.f},
                              {"saloon", 1, {1.4f, 0.f, 36.f}, 180.f, 68.f}};
    auto& loop = scene.createEntity("StreetLoop").addComponent<StreetLoop>();
    for (const Driver& d : drivers) {
        // A tuning name that is not found drops that car and its lane; the rest of the street is
        // still built.
        const CarTuning* tuning = findCarTuning(d.tuning);
        if (!tuning) continue;
        CarBuildOptions options;
        options.role = CarRole::Computer;
        options.name = std::string("MenuCar_") + d.tuning;
        options.position = d.start;
        options.yaw = d.yaw;
        // Copied into a local so that the callback holds its own number and does not refer back to
        // the table, which ends with this function.
        const int looks = d.looks;
        // Adds the traffic model to the car being built and passes that model's wheels back to
        // buildCar.
        options.addLooks = [looks](Entity& root) {
            return content::models::addCarVisual(root, content::models::trafficCar(looks)).wheels;
        };
        Entity& car = buildCar(scene, *tuning, options);
        auto& driver = car.addComponent<CarAIControlSplash>();
        // The aim runs ahead of the end of the street, so the car never slows for it.
        Entity& aim = scene.createEntity(options.name + "Aim");
        // The aim stands 200 ahead of the start and the drive is 68 long, so it is still 132 away
        // at the end, far more than the 10 set as the cautious distance below.
        aim.transform().setPosition(d.start + car.transform().forward() * 200.f);
        aim.transform().setEulerAngles({0.f, d.yaw, 0.f});
        driver.SetTarget(aim);
        driver.m_CautiousMaxDistance = 10.f;
        driver.m_LateralWanderDistance = 0.3f;
        // The lane gets the same start and yaw the car was built with, so coming round again
        // matches its first placing.
        loop.lanes.push_back({&car, d.start, d.yaw, d.distance});
    }
}

}  // namespace

// Assembles the whole start screen: camera and street, then the controllers, then the pages that
// are wired to them, and the fade overlay last. The controllers come before the pages because the
// builders bind clicks to them and fill their fields.
void buildSplashScene(platform::Scene& scene) {
    Entity& camera = shared::ui::menuCamera(scene, {0.55f, 0.7f, 0.9f, 1.f});
    // The camera stands at z = -22 and looks up the street, so the first car's start at z = -32 is
    // behind it.
    camera.transform().setPosition({1.5f, 2.2f, -22.f});
    camera.transform().lookAt({-1.f, 1.2f, 0.f});
    buildStreet(scene);

    Entity& controllers = scene.createEntity("MenuController");
    // These references stay in use while more components are added to the same entity, so adding
    // one must not move those already there.
    auto& menu = controllers.addComponent<ButtonControllerSplash>();
    auto& chars = controllers.addComponent<CharSelectionController>();

    Entity& root = canvas(scene, "MenuCanvas");
    menu.splashPage = &buildMenuPage(scene, root, menu, chars);
    menu.settingsPage = &buildSettingsPage(scene, root, menu);
    // Has to follow the settings page, because menu.settingsPage is dereferenced here.
    buildControlsPage(scene, root, *menu.settingsPage, content::inputBindings(),
                      controllers.addComponent<ButtonControllerControls>());
    menu.rattingsPage = &buildRatingsPage(scene, root, menu);
    chars.charSelectionPage = &buildInstructorPage(scene, root, chars);

    // Made after the pages so that it lies over them, and starts fully black.
    platform::Image& overlay = fill(scene, root, "FadeOverlay", {0.f, 0.f, 0.f, 1.f});
    // Lets presses through to the buttons below while the overlay is still fading.
    overlay.raycastTarget = false;
    auto& fade = controllers.addComponent<StartupFadeOut>();
    fade.imgFade = &overlay.entity();
    fade.imageFade = &overlay;
    fade.fadeSpeed = kFadeSpeed;
}

}  // namespace menus
