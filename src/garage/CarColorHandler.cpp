// A colour that cannot be applied (no renderer, index out of range) is still stored.
#include "garage/CarColorHandler.h"

#include "garage/ButtonControllerGarage.h"
#include "platform/core/Entity.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

// Both colour events lead to ChangePaint, which paints the body through showPaint and then writes
// the three channels to the store. showPaint can also be called alone, even before onStart has
// run, because it looks up the renderer itself when none is held yet. onDisable removes the same
// two handlers that onEnable added, so enabling a car again does not make it paint twice.
void CarColorHandler::onEnable() {
    ButtonControllerGarage::OnActionChangeColor.subscribe(this, &CarColorHandler::ChangePaint);
    OnActionSetColor.subscribe(this, &CarColorHandler::ChangePaint);
}

void CarColorHandler::onDisable() {
    ButtonControllerGarage::OnActionChangeColor.unsubscribe(this, &CarColorHandler::ChangePaint);
    OnActionSetColor.unsubscribe(this, &CarColorHandler::ChangePaint);
}

namespace {
platform::MeshRenderer* bodyRenderer(platform::Entity& car) {
    platform::MeshRenderer* renderer = car.getComponent<platform::MeshRenderer>();
    return renderer ? renderer : car.getComponentInChildren<platform::MeshRenderer>(true);
}
}  // namespace

void CarColorHandler::onStart() {
    carMaterial = bodyRenderer(entity());
    if (OnActionChangeColorReady.hasSubscribers()) OnActionChangeColorReady.raise();
}

void CarColorHandler::showPaint(platform::Color32 carColor) {
    if (!carMaterial) carMaterial = bodyRenderer(entity());  // asked before it started
    // The sign is tested before the cast, since -1 turned into a size_t would become a huge slot
    // number.
    if (carMaterial && CarPaintIndex >= 0)
        if (platform::Material* paint = carMaterial->material(std::size_t(CarPaintIndex)))
            paint->color = carColor.toColor();
}

void CarColorHandler::ChangePaint(platform::Color32 carColor) {
    if (entity().destroyRequested()) return;
    showPaint(carColor);
    // Held until the function returns, so all three channel writes happen during its lifetime.
    const auto paint = save::oneAction();
    save::writeInt(save::kRed, carColor.r);
    save::writeInt(save::kBlue, carColor.b);
    save::writeInt(save::kGreen, carColor.g);
}
