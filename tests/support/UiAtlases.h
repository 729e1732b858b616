// The renderer's sprite and font atlases, built once for the tests that draw canvases on the CPU.
#pragma once

#include "platform/ui/FontAtlas.h"
#include "platform/ui/SpriteAtlas.h"

namespace testing_support {

const platform::SpriteAtlas& spriteAtlas();
const platform::FontAtlas& fontAtlas();

}  // namespace testing_support
