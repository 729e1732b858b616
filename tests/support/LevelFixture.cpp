// Level fixture scene.
#include "support/LevelFixture.h"

#include "ads/AdsVeyra.h"
#include "ads/GoogleAdManager.h"
#include "garage/CarColorHandler.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scenes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "shared/BackgroundAudioManager.h"
#include "vehicle/CarCollisionControllerScript.h"
#include "vehicle/CarFactory.h"

namespace testing_support {

// The ads system joins the engine here, before a test can load a level whose components might look
// for it.
LevelFixture::LevelFixture() : ads(engine.addSystem<platform::ads::ScriptedAds>()) {}

void LevelFixture::loadLevel(const LevelOptions& options) {
    // The builder holds its own copy of the options, so it does not depend on the caller's object
    // should it run after loadLevel has returned. Each run points the fixture's members at the
    // entities of the new scene.
    loadScene(options.scene, [this, options](platform::Scene& scene) {
        // Both services keep themselves across loads, as when the start-up scene makes them.
        adsService = &scene.createEntity("AdManager");
        adsService->setTag("ADS");
        adsService->addComponent<AdsVeyra>();
        adManager = &adsService->addComponent<GoogleAdManager>();
        audioService = &scene.createEntity("BackgroundAudio");
        audioService->setTag("AUDIO");
        auto& music = audioService->addComponent<BackgroundAudioManager>();
        music.sourceBackground = &audioService->addComponent<platform::AudioSource>();

        const char* names[5] = {"Bettles", "Mustank", "Pontiac", "Police", "Lambo"};
        // Starts from the options; the players and markers are then replaced by the entities made
        // below.
        level::LevelSpec spec(options);
        if (options.realCars) {
            platform::Entity& ground = scene.createEntity("Ground");
            // The box is 1 high and centred at -0.5, so its top lies at y = 0.
            ground.transform().setPosition({0.f, -0.5f, 0.f});
            ground.addComponent<platform::BoxCollider>(platform::Vec3{400.f, 1.f, 400.f});
        }
        // The names array has five entries, so cars must not hold more than that. A real car is
        // built complete by buildCar and skips the rest of the loop, so paintableCars and
        // solidCars have no effect on it.
        for (std::size_t i = 0; i < cars.size(); ++i) {
            if (options.realCars) {
                CarBuildOptions build;
                build.position = options.startPosition;
                build.yaw = options.startYaw;
                cars[i] = &buildCar(scene, playerCarTuning(int(i)), build);
                spec.players[i] = cars[i];
                continue;
            }
            cars[i] = &scene.createEntity(names[i]);
            cars[i]->setTag("Player");
            if (options.paintableCars) {
                cars[i]->addComponent<platform::MeshRenderer>(nullptr, std::vector<platform::Material>(1));
                cars[i]->addComponent<CarColorHandler>();
            }
            if (options.solidCars) {
                auto& body = cars[i]->addComponent<platform::RigidBody>();
                body.setMass(1200.f);
                // This path makes no ground, so a body with gravity would fall out of the level.
                // The collider below is 1.2 high and centred at 0.6, which puts its underside at
                // the car's origin.
                body.setUseGravity(false);
                cars[i]->addComponent<platform::BoxCollider>(platform::Vec3{1.8f, 1.2f, 4.f},
                                                             platform::Vec3{0.f, 0.6f, 0.f});
            }
            spec.players[i] = cars[i];
        }
        // Drops the pointers of an earlier load, which would otherwise stay in front of the new
        // ones and be passed on to the rig.
        markers.clear();
        // Explicit positions decide the number of markers; the plain count is used only when there
        // are none. Markers then stand 12 apart along z, at 12, 24, 36, and their yaw runs 30, 75,
        // 120 in either case.
        const int markerCount = options.markerPositions.empty() ? options.markers : int(options.markerPositions.size());
        for (int i = 0; i < markerCount; ++i) {
            level::LevelMarker marker;
            marker.position = options.markerPositions.empty() ? platform::Vec3{0.f, 0.f, 12.f * float(i + 1)}
                                                              : options.markerPositions[std::size_t(i)];
            marker.yaw = 30.f + float(i) * 45.f;
            markers.push_back(&level::addMarker(scene, marker, "Marker" + std::to_string(i + 1)));
        }
        // Must come before addLevelRig, which gets its markers through spec.
        spec.markers = markers;
        rig = level::addLevelRig(scene, spec);
    });
}

// Reports the contact straight to the collision script, so a test needs neither a moving car nor a
// physics step to reach a marker.
void LevelFixture::enterMarker() { CarCollisionControllerScript::triggerEntered("Destination"); }
void LevelFixture::leaveMarker() { CarCollisionControllerScript::triggerLeft("Destination"); }

// Clicks the first button bound to the operation and looks no further, even if that click is
// refused. False can therefore mean a refused click or no such button.
bool LevelFixture::click(const std::string& operation) {
    for (const auto& button : platform::findComponents<platform::Button>())
        if (button->boundTo(operation)) return button->click();
    return false;
}

// Null stands for two cases: no car is active, or more than one is. Only each car's own flag is
// read, not that of its parents, and a level must have been loaded first because the pointers are
// followed unchecked.
platform::Entity* LevelFixture::shownCar() const {
    platform::Entity* found = nullptr;
    for (platform::Entity* car : cars) {
        if (!car->activeSelf()) continue;
        if (found) return nullptr;
        found = car;
    }
    return found;
}

}  // namespace testing_support
