// Flash while bumped, dark again a little after the last contact ends.
#include "vehicle/ParkedCarsBlinkerController.h"

#include "platform/physics/Collider.h"
#include "save/ObjectNames.h"

using namespace platform;

// Lights the lamps together on a player hit, then toggles them through a routine that restarts
// itself after each wait. looper keeps that chain going, while callBlinker decides whether a hit
// may start one. The end of a contact starts a delayed routine that resets both.
void ParkedCarsBlinkerController::onCreate() {
    for (std::size_t i = 0; i < kLampCount; ++i)
        renderer[i] = carBlinker[i] ? carBlinker[i]->getComponent<MeshRenderer>() : nullptr;
}

void ParkedCarsBlinkerController::onStart() {
    showAll(false);
    callBlinker = true;
}

void ParkedCarsBlinkerController::showAll(bool visible) {
    for (auto& r : renderer)
        if (r) r->setEnabled(visible);
}

void ParkedCarsBlinkerController::onCollisionEnter(const Collision& collision) {
    looper = true;
    if (collision.entity().compareTag(tags::kPlayer) && callBlinker) {
        showAll(true);
        startRoutine(Flash());
        callBlinker = false;
    }
}

void ParkedCarsBlinkerController::onCollisionExit(const Collision&) { startRoutine(SwitchOff()); }

Routine ParkedCarsBlinkerController::Flash() {
    co_await waitSeconds(blinkerTime);
    // Starting from true, the first toggle darkens the lamps 0.1 s after the hit lit them; the
    // next relights them.
    blinkerStatus = !blinkerStatus;
    showAll(blinkerStatus);
    if (!looper) {
        showAll(false);
        co_return;
    }
    startRoutine(Flash());
}

Routine ParkedCarsBlinkerController::SwitchOff() {
    co_await waitSeconds(completionTime);
    looper = false;
    callBlinker = true;
}
