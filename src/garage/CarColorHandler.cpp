// A colour that cannot be applied (no renderer, index out of range) is still stored.
#include "garage/CarColorHandler.h"

#include "garage/ButtonControllerGarage.h"
#include "platform/core/Entity.h"
#include "progress/PrefKeys.h"
#include "progress/Store.h"

// Brings two colour events, a garage swatch and a level's stored paint, to the same ChangePaint,
// which tints one material and stores the colour. onStart looks up the renderer before it raises
// OnActionChangeColorReady, so a colour sent in answer finds carMaterial already set. Both
// subscriptions last from onEnable to onDisable.
void CarColorHandler::onEnable() {
    ButtonControllerGarage::OnActionChangeColor.subscribe(this, &CarColorHandler::ChangePaint);
    OnActionSetColor.subscribe(this, &CarColorHandler::ChangePaint);
}

void CarColorHandler::onDisable() {
    ButtonControllerGarage::OnActionChangeColor.unsubscribe(this, &CarColorHandler::ChangePaint);
    OnActionSetColor.unsubscribe(this, &CarColorHandler::ChangePaint);
}

void CarColorHandler::onStart() {
    platform::MeshRenderer* renderer = getComponent<platform::MeshRenderer>();
    if (!renderer) renderer = entity().getComponentInChildren<platform::MeshRenderer>(true);
    carMaterial = renderer;
    if (OnActionChangeColorReady.hasSubscribers()) OnActionChangeColorReady.raise();
}

void CarColorHandler::ChangePaint(platform::Color32 carColor) {
    if (entity().destroyRequested()) return;
    // A negative index would turn into a huge std::size_t, so it is tested before the cast.
    if (carMaterial && CarPaintIndex >= 0)
        if (platform::Material* paint = carMaterial->material(std::size_t(CarPaintIndex)))
            paint->color = carColor.toColor();
    const auto paint = progress::oneAction();
    progress::writeInt(progress::kRed, carColor.r);
    progress::writeInt(progress::kBlue, carColor.b);
    progress::writeInt(progress::kGreen, carColor.g);
}
