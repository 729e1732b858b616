// Hold bar: mirrors the finish check's progress every frame.
#include "level/HoldBar.h"

#include "level/LevelControllerBase.h"
#include "platform/core/Entity.h"
#include "platform/core/Lookup.h"
#include "platform/ui/RectTransform.h"

void HoldBar::onStart() { controller_ = platform::findComponent<LevelControllerBase>(); }

void HoldBar::onLateFrame() {
    // Without a controller the progress counts as 0, which keeps the bar hidden and the fill at
    // zero width.
    const float progress = controller_ ? controller_->finishCheckProgress() : 0.f;
    if (bar && bar->activeSelf() != (progress > 0.f)) bar->setActive(progress > 0.f);
    // With a fullWidth of 250, progress 0.5 gives a width of 125.
    if (auto* rect = fill ? fill->getComponent<platform::RectTransform>() : nullptr)
        rect->sizeDelta.x = fullWidth * progress;
}
