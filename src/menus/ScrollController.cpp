// The clickable test looks at the value before the turn, so a button that just reached its end
// stays clickable until pressed once more. The start-up fires the button's whole click event.
#include "menus/ScrollController.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

void ScrollController::onStart() {
    scrollRect = save::readInt(save::kScrollRectLevel);
    if (scrollRect == 1) {
        if (Target) Target->setValue(0.f);
        if (rightButton) {
            rightButton->addListener("Increment", [this] { Increment(); });
            rightButton->click();
        }
    } else if (scrollRect == 0) {
        if (Target) Target->setValue(1.f);
        if (leftButton) {
            leftButton->addListener("Decrement", [this] { Decrement(); });
            leftButton->click();
        }
    }
}

bool ScrollController::setUp() const {
    if (Target && TheOtherButton) return true;
    platform::log::error("Setup ScrollbarIncrementer first!");
    return false;
}

void ScrollController::turnPage(float direction) {
    if (!setUp()) return;
    const float before = Target->value();
    const float end = direction > 0.f ? 1.f : 0.f;
    if (auto* own = entity().getComponent<platform::Button>()) own->interactable = before != end;
    Target->setValue(std::clamp(before + direction * Step, 0.f, 1.f));
    TheOtherButton->interactable = true;
    const bool towardsSecondHalf = direction > 0.f;
    if (rightArrow) rightArrow->setActive(!towardsSecondHalf);
    if (leftArrow) leftArrow->setActive(towardsSecondHalf);
}

void ScrollController::Increment() { turnPage(1.f); }
void ScrollController::Decrement() { turnPage(-1.f); }
