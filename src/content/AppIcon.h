// The game's icon, a white parking "P" on a blue road sign: the menu entry's icon files are
// painted from it at build time, and the window shows it.
#pragma once

#include "platform/ui/SpritePainter.h"

namespace content {

platform::SpriteImage paintAppIcon(int size);

}  // namespace content
