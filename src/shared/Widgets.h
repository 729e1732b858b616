// Null-safe helpers the screens use on scene objects they may not have been given.
#pragma once

#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

namespace shared {

inline void setActive(const platform::Ref<platform::Entity>& e, bool active) {
    if (e) e->setActive(active);
}

// Gives the button's image a sprite (the engine's sprite swap of a toggle or selector).
void showSprite(const platform::Ref<platform::Button>& button, const platform::Sprite& sprite);

}  // namespace shared
