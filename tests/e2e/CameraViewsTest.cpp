// The camera views in the real level scenes: in every level, standing and driving, both views
// frame the car clear of every on-screen control and look along its heading; reversing keeps
// the chase view looking forward; the high view stays at its height and turns with the car; the
// camera keeps out of the city's houses; and the C key changes the view and keeps the choice in
// the settings file for the next level.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "level/CameraViews.h"
#include "level/SceneManagerScript.h"
#include "platform/app/App.h"
#include "platform/core/Lookup.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/SettingsFile.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualityTier.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "scenes/SceneCatalog.h"
#include "support/TestSupport.h"

namespace {

using platform::Entity;
using platform::Rect;
using platform::Vec2;
using platform::Vec3;

struct Screen {
    int width, height;
};
// The first entry is the size the framing test returns to after each round and the size the
// fixture's destructor sets, so keep 1280x720 in front.
constexpr Screen kScreens[] = {{1280, 720}, {960, 720}};  // 16:9 and 4:3

class CameraViewsFlow : public ::testing::Test {
protected:
    // The member initialisers below run before this body: first the directory, then the game that
    // stores its data in it. The services are therefore created in a game that already exists.
    CameraViewsFlow() {
        scenes::createPersistentServices();
        save::writeInt(save::kShowTutorial, 1);  // the lesson's own pose is not a start pose
    }
    // The screen size is static state of the camera and outlives the fixture, so it is put back
    // for the next test. This body runs before the members are destroyed, so useScreen can still
    // reach the engine.
    ~CameraViewsFlow() override { useScreen({1280, 720}); }
    testing_support::TempDir dir;
    std::unique_ptr<platform::App> app = testing_support::headlessGame(dir.path());

    // The single step gives the new scene a frame before a test asks for its car or camera.
    void level(int number) {
        app->engine().loadScene(save::levelSceneName(number));
        app->step();
    }
    // Simulated time at 60 steps to the second, cut down to whole frames: 1.5 s is 90 steps.
    void seconds(double s) {
        for (int i = 0; i < int(s * 60.0); ++i) app->step();
    }
    // The tests take an empty string as success and show any other text on failure. A key pressed
    // in one script stays down until a later one releases it, which lets a test step frame by
    // frame with the pedals held.
    std::string script(const std::string& text) { return testing_support::runScript(*app, text); }
    // Camera and safe area must change together: the car's box is projected with the camera's
    // size, while the controls' rectangles come from the interface layout. Changing only one would
    // compare boxes from two different screens.
    void useScreen(Screen s) {
        platform::Camera::setScreenSize(s.width, s.height);
        if (auto* area = app->engine().system<platform::SafeArea>()) area->setScreenSize(Vec2(s.width, s.height));
    }
    // Looked up afresh on each call, so no pointer to the previous level's car survives a scene
    // load. Null when the scene has no manager, hence the assertion after loading.
    static Entity* car() {
        auto manager = platform::findComponent<SceneManagerScript>();
        return manager ? manager->player.get() : nullptr;
    }
    // Dereferences the main camera unchecked, so a level must be loaded first.
    static Entity& eye() { return platform::Camera::main()->entity(); }
    // Degrees on the ground plane, with height ignored: 0 along +z, 90 along +x, and a jump from
    // 180 to -180 in the opposite direction to +z.
    static float headingOf(const Vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }
    // The remainder folds the difference into -180 to 180 before the sign is dropped, so 179 and
    // -179 are 2 degrees apart, not 358.
    static float angleBetween(float a, float b) { return std::abs(std::remainder(a - b, 360.f)); }
};

// What the player sees of the car: the box around every corner of its meshes, in screen pixels
// from the bottom-left; nothing if any corner is behind the camera.
std::optional<Rect> carOnScreen(const Entity& car) {
    // Starts inside out, so the first projected corner replaces both ends.
    Rect box{Vec2(1e9f), Vec2(-1e9f)};
    for (const auto* r : car.getComponentsInChildren<platform::MeshRenderer>()) {
        const platform::Mesh* mesh = r->mesh().get();
        if (!mesh) continue;
        const platform::Mat4 m = r->entity().transform().drawnLocalToWorld();
        // The three bits of c pick the maximum or minimum on x, y and z: c = 5 (binary 101) takes
        // the maximum x, minimum y and maximum z.
        for (int c = 0; c < 8; ++c) {
            const Vec3 local{c & 1 ? mesh->boundsMax.x : mesh->boundsMin.x,
                             c & 2 ? mesh->boundsMax.y : mesh->boundsMin.y,
                             c & 4 ? mesh->boundsMax.z : mesh->boundsMin.z};
            const Vec3 p = platform::Camera::main()->worldToScreenPoint(Vec3(m * platform::Vec4(local, 1.f)));
            // A point at or behind the camera has no meaningful place on the screen, and leaving
            // it out would make the box too small, so the whole result is given up.
            if (p.z <= 0.f) return std::nullopt;
            box.min = glm::min(box.min, Vec2(p));
            box.max = glm::max(box.max, Vec2(p));
        }
    }
    return box;
}

// Every control of the level screen, in either layout, in screen pixels: the pedals, wheels and
// brakes, the pause and view buttons, and the countdown.
std::vector<std::pair<std::string, Rect>> controlsOnScreen() {
    std::vector<const Entity*> controls;
    // Passing true takes in inactive children too, so the controls of the layout not on show also
    // count as places the car must avoid.
    if (auto hud = platform::findByName("HUD"))
        for (const auto* t : hud->getComponentsInChildren<platform::EventTrigger>(true))
            controls.push_back(&t->entity());
    // Buttons, unlike the driving controls, count only while they are active: a hidden panel's
    // button covers nothing.
    for (const auto& b : platform::findComponents<platform::Button>())
        if (b->entity().activeInHierarchy()) controls.push_back(&b->entity());
    if (auto timer = platform::findByName("TimerBack")) controls.push_back(timer.get());
    // Turns the interface's reference units into pixels, with the width ratio used for both axes.
    // It is worked out on each call, so it follows useScreen.
    const float scale = platform::Camera::screenSize().x / platform::SafeArea::referenceSize().x;
    std::vector<std::pair<std::string, Rect>> out;
    for (const Entity* e : controls)
        if (const auto* rect = e->getComponent<platform::RectTransform>()) {
            const Rect r = rect->referenceRect();
            out.push_back({e->name(), {r.min * scale, r.max * scale}});
        }
    return out;
}

// The comparisons are strict, so boxes that only share an edge do not overlap: 0 to 100 and 100 to
// 200 are clear of each other.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

::testing::AssertionResult clearOfTheControls(const std::optional<Rect>& car) {
    // A missing box has to fail here, since there would be nothing to compare and the check would
    // otherwise pass unseen.
    if (!car) return ::testing::AssertionFailure() << "the car is partly behind the camera";
    const Vec2 screen = platform::Camera::screenSize();
    // Touching the edge of the screen is still allowed; only a box reaching past it fails.
    if (car->min.x < 0.f || car->min.y < 0.f || car->max.x > screen.x || car->max.y > screen.y)
        return ::testing::AssertionFailure() << "the car leaves the screen: " << car->min.x << "," << car->min.y
                                             << " to " << car->max.x << "," << car->max.y;
    for (const auto& [name, r] : controlsOnScreen())
        if (overlap(*car, r))
            return ::testing::AssertionFailure()
                   << "the car (" << car->min.x << "," << car->min.y << " to " << car->max.x << "," << car->max.y
                   << ") is under " << name << " (" << r.min.x << "," << r.min.y << " to " << r.max.x << "," << r.max.y
                   << ")";
    return ::testing::AssertionSuccess();
}

// The nearest any graphics tier culls at: a parked car in the picture nearer than this is drawn.
float shortestDrawDistance() {
    // Tiers with a distance of zero or less are skipped, as they would otherwise win the minimum.
    // If no tier has a positive distance, the result stays at 1e9 and limits nothing.
    float shortest = 1e9f;
    for (const auto& tier : platform::qualityTiers())
        if (tier.drawDistance > 0.f) shortest = std::min(shortest, tier.drawDistance);
    return shortest;
}

TEST_F(CameraViewsFlow, BothViewsFrameTheCarClearOfTheControlsStandingAndDriving) {
    const float drawn = shortestDrawDistance();
    for (const auto view : {CameraViews::View::Chase, CameraViews::View::High}) {
        // Stored before the levels load, so each of them starts in this view rather than changing
        // to it on the way.
        platform::Settings::setString(CameraViews::kSetting, CameraViews::nameOf(view));
        for (int n = save::kFirstLevel; n <= save::kLastLevel; ++n) {
            level(n);
            ASSERT_TRUE(car()) << n;
            for (const char* moment : {"standing at the start", "after 3 s of driving into a turn"}) {
                // The first letter of the text selects the branch, here and further down: 'a' for
                // "after", 's' for "standing". Rewording either text can change what is tested.
                if (moment[0] == 'a') {
                    // Off and into a turn, where the camera trails the car's heading.
                    ASSERT_EQ(
                        script("key W down\nwait seconds 1.5\nkey D down\nwait seconds 1.5\nkey W up\nkey D up\n"), "");
                } else {
                    seconds(1.5);  // the camera has settled behind the standing car
                }
                const std::string where =
                    "level " + std::to_string(n) + ", " + CameraViews::nameOf(view) + " view, " + moment;
                // No step runs between the two sizes, so both judge the same moment of the drive.
                for (const Screen screen : kScreens) {
                    useScreen(screen);
                    EXPECT_TRUE(clearOfTheControls(carOnScreen(*car())))
                        << where << ", " << screen.width << "x" << screen.height;
                }
                // The parked cars below are projected with the current size, and the next moment
                // should start from the usual one.
                useScreen(kScreens[0]);
                if (moment[0] == 'a') continue;  // on the way round the camera trails the car's heading
                EXPECT_LT(angleBetween(headingOf(eye().transform().forward()), headingOf(car()->transform().forward())),
                          2.f)
                    << where << ": looks along the car's heading, whatever the marker's bearing";
                if (view != CameraViews::View::High) continue;
                const float above = eye().transform().position().y - car()->transform().position().y;
                EXPECT_TRUE(above > 12.f && above < 18.f) << where << ": " << above << " m above the car";
                // A parked car counts as in the picture when its position, not its whole outline,
                // projects in front of the camera and inside the screen. Those outside may be
                // culled without the player noticing.
                for (const auto& parked : platform::findAllWithTag("parked_car")) {
                    const Vec3 p = platform::Camera::main()->worldToScreenPoint(parked->transform().position());
                    const Vec2 size = platform::Camera::screenSize();
                    if (p.z > 0.f && p.x > 0.f && p.x < size.x && p.y > 0.f && p.y < size.y) {
                        EXPECT_LT(glm::distance(eye().transform().position(), parked->transform().position()), drawn)
                            << where << ": " << parked->name() << " in the picture is culled at the lowest tier";
                    }
                }
            }
        }
    }
}

TEST_F(CameraViewsFlow, ReversingKeepsTheChaseViewLookingForward) {
    level(7);
    seconds(2.0);
    // The cosine of the angle between the two directions with height removed, because the camera
    // may look down at the car. 1 is the same way and -1 the opposite; the 0.98 asked for below
    // allows about 11 degrees.
    const auto looksAlongTheCar = [] {
        const Vec3 look = eye().transform().forward(), ahead = car()->transform().forward();
        return glm::dot(glm::normalize(Vec3(look.x, 0.f, look.z)), glm::normalize(Vec3(ahead.x, 0.f, ahead.z)));
    };
    EXPECT_GT(looksAlongTheCar(), 0.98f) << "behind the car, looking where its nose points";
    ASSERT_EQ(script("key S down\nwait seconds 3\n"), "");
    // Speed along the nose must be below -1, with S still held. Without this a car that never
    // moved would pass the checks that follow.
    ASSERT_LT(glm::dot(car()->getComponent<platform::RigidBody>()->velocity(), car()->transform().forward()), -1.f)
        << "the car is reversing";
    EXPECT_GT(looksAlongTheCar(), 0.98f) << "still looking forward while reversing";
    EXPECT_GT(glm::dot(eye().transform().right(), car()->transform().right()), 0.98f)
        << "the screen's right is the car's right, so the wheel steers as it shows";
    ASSERT_EQ(script("key S up\nwait seconds 2\n"), "");
    EXPECT_GT(looksAlongTheCar(), 0.98f) << "and after the car has stopped";
}

TEST_F(CameraViewsFlow, TheHighViewKeepsItsHeightAndTurnsSmoothlyWithTheCar) {
    platform::Settings::setString(CameraViews::kSetting, CameraViews::nameOf(CameraViews::View::High));
    level(6);
    seconds(1.0);
    // Round on full lock, then straight on: the view turns with the car, never jumps.
    ASSERT_EQ(script("key W down\nkey D down\n"), "");
    // W and D stay down through the whole loop. The turns are summed frame by frame because a
    // heading alone cannot tell a full circle from none.
    float before = headingOf(eye().transform().forward()), largestTurn = 0.f, turned = 0.f;
    float carBefore = headingOf(car()->transform().forward()), carTurned = 0.f;
    for (int i = 0; i < 10 * 60; ++i) {
        app->step();
        const float now = headingOf(eye().transform().forward());
        const float carNow = headingOf(car()->transform().forward());
        largestTurn = std::max(largestTurn, angleBetween(now, before));
        // Signed and folded, so passing from 179 to -179 adds 2 degrees instead of taking off 358,
        // and the sum can grow beyond a full circle.
        turned += std::remainder(now - before, 360.f);
        carTurned += std::remainder(carNow - carBefore, 360.f);
        before = now;
        carBefore = carNow;
        const float above = eye().transform().position().y - car()->transform().position().y;
        ASSERT_TRUE(above > 12.f && above < 18.f) << "frame " << i << ": " << above << " m above the car";
    }
    // Makes sure the car really turned, and towards rising headings; a car stuck against something
    // would make the comparisons below worthless.
    ASSERT_GT(carTurned, 150.f) << "degrees the car turned";
    // The margin leaves room for the view trailing the car while it is still turning.
    EXPECT_NEAR(turned, carTurned, 30.f) << "degrees turned with the car";
    EXPECT_LT(largestTurn, 4.f) << "degrees in one frame";
    // W is still held here, so the car drives straight for 3 s and gives the view time to catch up
    // before the tighter 5 degree check.
    ASSERT_EQ(script("key D up\nwait seconds 3\nkey W up\n"), "");
    EXPECT_LT(angleBetween(headingOf(eye().transform().forward()), headingOf(car()->transform().forward())), 5.f);
}

// Level 21's street is lined with houses: reversing towards the end of the street and turning
// puts the chase camera's spot inside them, yet it stays in the open and keeps the car in sight.
TEST_F(CameraViewsFlow, TheCameraStaysOutOfTheCitysHouses) {
    level(21);
    seconds(1.0);
    ASSERT_EQ(script("key S down\nkey A down\n"), "");
    const auto* body = car()->getComponent<platform::RigidBody>();
    // The camera's place is measured from the car, so the car's own travel does not count as a
    // camera step.
    Vec3 before = eye().transform().position() - car()->transform().position();
    float largestStep = 0.f, nearest = 1e9f;
    for (int i = 0; i < 12 * 60; ++i) {
        app->step();
        // The ray runs from a point 1.2 above the car's drawn position to the camera and no
        // further, so a wall behind the camera does not count.
        const Vec3 pivot = car()->transform().drawnPosition() + Vec3(0.f, 1.2f, 0.f);
        const Vec3 at = eye().transform().position();
        platform::RaycastHit hit;
        const bool blocked =
            platform::PhysicsWorld::current()->raycast(pivot, at - pivot, glm::length(at - pivot), &hit, body);
        // A hit without a rigid body is fixed scenery and fails. Something with a body, such as
        // another vehicle, may pass between the car and the camera.
        ASSERT_FALSE(blocked && !hit.rigidbody) << "frame " << i << ": scenery between the car and the camera";
        const Vec3 now = at - car()->transform().position();
        largestStep = std::max(largestStep, glm::distance(now, before));
        nearest = std::min(nearest, glm::length(now));
        before = now;
    }
    // Shows that the camera was really pushed in at some point; had it kept its distance all
    // along, the drive would have tested nothing.
    EXPECT_LT(nearest, 8.f) << "the drive brought the camera against a house";
    EXPECT_LT(largestStep, 0.6f) << "metres in one frame, against the car";
}

TEST_F(CameraViewsFlow, TheCameraKeyChangesTheViewAndTheChoiceIsKept) {
    level(3);
    // Searched again on each call, because loading level 4 replaces the scene whose component was
    // found in level 3.
    const auto views = [] { return platform::findComponent<CameraViews>(); };
    ASSERT_TRUE(views());
    EXPECT_EQ(views()->view(), CameraViews::View::Chase) << "nothing stored: the chase view";
    const float chaseHeight = eye().transform().position().y;
    // The key is held for two frames so that the press is seen, then 3 s let the camera travel to
    // its new height before it is measured.
    ASSERT_EQ(script("key C down\nwait frames 2\nkey C up\nwait seconds 3\n"), "");
    EXPECT_EQ(views()->view(), CameraViews::View::High);
    EXPECT_GT(eye().transform().position().y, chaseHeight + 5.f);
    // The empty fallback makes a choice that was never stored fail here instead of passing as a
    // default.
    EXPECT_EQ(platform::Settings::getString(CameraViews::kSetting, ""), "high");
    EXPECT_EQ(save::readString(CameraViews::kSetting), "") << "not a progress key";
    level(4);
    EXPECT_EQ(views()->view(), CameraViews::View::High) << "kept for the next level";
    ASSERT_EQ(script("click clickCamera\n"), "") << "the HUD button does the same";
    EXPECT_EQ(views()->view(), CameraViews::View::Chase);
    EXPECT_EQ(platform::Settings::getString(CameraViews::kSetting, ""), "chase");
}

}  // namespace
