// The game's UI pictures: panels, buttons, pedals, the steering wheel, icons and the
// instructors' portraits, painted from distance-field shapes once at start-up.
#pragma once

#include <string_view>
#include <vector>

#include "platform/ui/SpritePainter.h"

namespace content {

// The picture of one catalogue name (content/SpriteCatalog.h); empty (width 0) for an unknown name.
platform::SpriteImage paintSprite(std::string_view name);
// Every catalogue sprite plus the plain white "" used for untextured rectangles.
std::vector<platform::SpriteImage> paintAllSprites();

}  // namespace content
