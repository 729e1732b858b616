// A tutorial hint's line in the player's own terms: the keys on a keyboard ("Hold W or ↑ to
// drive", each "{}" the label of the key the player has for one of `keys`), the on-screen control
// once a finger has touched the screen. Chosen each time the hint is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/InputBindings.h"

namespace platform {
class Text;
}

class InputHint : public platform::Component {
public:
    platform::Ref<platform::Text> text;
    std::string touchWords;
    std::string keyWords;
    std::vector<platform::InputAction> keys;

    void onEnable() override;
};
