// The destination pointer: after each reached marker it reads the level controller's current
// marker and turns towards it (the first turn slowly, later ones at once), and hides itself when
// the level has no marker left.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SceneManagerScript;

class PointAtScript : public platform::Component {
public:
    platform::Ref<SceneManagerScript> sceneManager;
    platform::Ref<platform::Entity> lookAt;
    bool destinationchanged = false;
    float time = 0.01f;    // seconds between a trigger and reading the new marker
    float damping = 0.3f;  // growth of the turn fraction per second
    float lerp = 0.f;      // never reset: only the level's first turn is gradual
    bool look = true;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFrame() override;

    void OnDestinationReached();
    platform::Routine ExecuteAfterTime(float seconds);
    // The controller offers its last marker again after a cancelled finish: show the pointer
    // and aim at it as after a reached marker.
    void Reaim();
};
