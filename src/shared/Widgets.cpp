// The image of a button is the Image on the button's own object.
#include "shared/Widgets.h"

#include "platform/ui/Image.h"

namespace shared {

void showSprite(const platform::Ref<platform::Button>& button, const platform::Sprite& sprite) {
    if (!button) return;
    if (auto* image = button->entity().getComponent<platform::Image>()) image->sprite = sprite;
}

}  // namespace shared
