// Built on first use; a test binary draws with one pair.
#include "support/UiAtlases.h"

#include "content/Sprites.h"

namespace testing_support {

const platform::SpriteAtlas& spriteAtlas() {
    static const platform::SpriteAtlas atlas = [] {
        platform::SpriteAtlas s;
        s.build(content::paintAllSprites());
        return s;
    }();
    return atlas;
}

const platform::FontAtlas& fontAtlas() {
    static const platform::FontAtlas font = [] {
        platform::FontAtlas f;
        f.load();
        return f;
    }();
    return font;
}

}  // namespace testing_support
