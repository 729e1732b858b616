// Pointer turning. The short wait orders the read after the controller's own handler of the
// same event, whatever the order of subscription.
#include "level/PointAtScript.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "level/SceneManagerScript.h"
#include "platform/core/Clock.h"
#include "platform/core/Entity.h"
#include "platform/core/Lookup.h"
#include "save/ObjectNames.h"
#include "vehicle/CarCollisionControllerScript.h"

using platform::Routine;

// Subscribes to the same static event the level controller listens to, so each reached marker
// restarts the delayed read in ExecuteAfterTime. onDisable must drop the same pair.
void PointAtScript::onEnable() {
    CarCollisionControllerScript::OnDestinationReached.subscribe(this, &PointAtScript::OnDestinationReached);
}

void PointAtScript::onDisable() {
    CarCollisionControllerScript::OnDestinationReached.unsubscribe(this, &PointAtScript::OnDestinationReached);
}

void PointAtScript::onStart() {
    if (auto e = platform::findByName(names::kSceneManager)) sceneManager = e->getComponent<SceneManagerScript>();
    startRoutine(ExecuteAfterTime(time));
}

void PointAtScript::OnDestinationReached() { startRoutine(ExecuteAfterTime(time)); }

// Undoes both switches ExecuteAfterTime flips when no marker is left; with only one restored, the
// pointer would stay hidden or stop turning.
void PointAtScript::Reaim() {
    look = true;
    entity().setActive(true);
    startRoutine(ExecuteAfterTime(time));
}

// After the wait, lookat decides: true adopts the controller's current destination and lets
// onFrame turn to it, false stops the turning and hides the pointer.
Routine PointAtScript::ExecuteAfterTime(float seconds) {
    co_await platform::waitSeconds(seconds);
    if (!sceneManager) co_return;
    if (sceneManager->lookat) {
        lookAt = sceneManager->destination;
        destinationchanged = true;
    } else {
        look = false;
        entity().setActive(false);
    }
}

void PointAtScript::onFrame() {
    if (!look) return;
    if (destinationchanged && lookAt) {
        // At 0.3 per second the fraction reaches 1 after about 3.3 s. It then stays there, so a
        // later marker gets t = 1 and the blend lasts a single frame before the lookAt branch
        // takes over.
        lerp += damping * platform::Time::delta();
        const float t = std::clamp(lerp, 0.f, 1.f);
        transform().setRotation(glm::slerp(transform().rotation(), lookAt->transform().rotation(), t));
        if (lerp >= 1.f) destinationchanged = false;
    } else if (lookAt) {
        transform().lookAt(lookAt->transform().position(), platform::kUp);
    }
}
