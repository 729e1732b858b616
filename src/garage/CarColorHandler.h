// Paints the body material of the car model it sits on when a colour arrives (a garage swatch
// or a level's stored paint) and stores that colour as the player's paint ("r", then "b", then
// "g"). Listens only while enabled, so a hidden car is never painted.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

class CarColorHandler : public platform::Component {
public:
    using ActionChangeColorReady = void();
    // Raised once when the component starts; a level answers with the stored colour.
    static inline platform::Event<> OnActionChangeColorReady;
    using ActionChangeColor = void(platform::Color32 carColor);
    // A level's stored paint; declared here, with the painter, so the garage knows no level.
    static inline platform::Event<platform::Color32> OnActionSetColor;

    int CarPaintIndex = 0;
    // The renderer whose own material instances are painted (on this object, else the first
    // one below it); taken at start.
    platform::Ref<platform::MeshRenderer> carMaterial;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    void ChangePaint(platform::Color32 carColor);
    // Paints the body without storing anything (the garage showing the stored paint).
    void showPaint(platform::Color32 carColor);
};
